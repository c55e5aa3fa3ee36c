// TextMap: a text-to-text map that keeps insertion order (the order the map text
// {{key = value},...} is written in). A later equal key overwrites the value in place.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/resources/TextSplit.h"

class TextMap {
public:
    using Entry = std::pair<std::string, std::string>;

    TextMap() = default;
    TextMap(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    // The map text "{{key = value},{key = value}}" read (CommonFunction::StringToDictionary):
    // a piece without " = " or without a key is skipped.
    static TextMap FromMapText(const std::string& text) {
        TextMap result;
        const std::vector<std::string> pieces = SplitText(text, "},{");
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::string& piece = pieces[i];
            const std::size_t eq = piece.find(" = ");
            if (eq == std::string::npos || eq == 0) continue;
            const std::size_t start = i == 0 ? 2 : 0;
            if (eq < start) continue;  // too short to hold "{{" and a key
            const std::string key = piece.substr(start, eq - start);
            std::string value = piece.substr(eq + 3);
            if (i + 1 == pieces.size()) {
                value = value.size() >= 2 ? value.substr(0, value.size() - 2) : std::string();
                value.erase(std::remove(value.begin(), value.end(), '}'), value.end());
            }
            result.Set(key, std::move(value));
        }
        return result;
    }

    void Set(const std::string& key, std::string value) {
        for (auto& e : entries_)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        entries_.emplace_back(key, std::move(value));
    }
    const std::string* Find(const std::string& key) const {
        for (const auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    // The value, or the empty text.
    std::string Get(const std::string& key) const {
        const std::string* v = Find(key);
        return v ? *v : std::string();
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    friend bool operator==(const TextMap&, const TextMap&) = default;

private:
    std::vector<Entry> entries_;
};
