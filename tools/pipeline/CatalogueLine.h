// CatalogueLine: one line of the catalogue texts, the map text {{key = value},{key = value}}
// with its keys in insertion order. Used by the catalogue writer and its tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tools {

class CatalogueLine {
public:
    // Appends a pair; keys keep the order in which they were added.
    CatalogueLine& Add(std::string key, std::string value);
    const std::vector<std::pair<std::string, std::string>>& items() const { return items_; }

    // "{" + "{key = value}," per pair, the last "," dropped, + "}"; no pairs give "{}".
    std::string ToString() const;

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

}  // namespace tools
