// TextMap: a text-to-text map that keeps insertion order (the order the map text
// {{key = value},...} is written in). A later equal key overwrites the value in place.
#pragma once

#include <string>
#include <utility>
#include <vector>

class TextMap {
public:
    using Entry = std::pair<std::string, std::string>;

    TextMap() = default;
    TextMap(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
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
