// Writing of catalogue lines; the reading side belongs to the game's text functions.
#include "tools/pipeline/CatalogueLine.h"

namespace tools {

CatalogueLine& CatalogueLine::Add(std::string key, std::string value) {
    items_.emplace_back(std::move(key), std::move(value));
    return *this;
}

std::string CatalogueLine::ToString() const {
    std::string body;
    for (const auto& [key, value] : items_) body += "{" + key + " = " + value + "},";
    if (!body.empty()) body.pop_back();
    return "{" + body + "}";
}

}  // namespace tools
