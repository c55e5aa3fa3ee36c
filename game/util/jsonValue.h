// jsonValue: the tree CommonFunction::ResolveJson reads a JSON text into: a text (strings,
// and numbers, true, false and null as they are written), a map of named values in the
// text's order, or a list. Missing members read as an empty text, so lookups chain.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class jsonValue {
public:
    enum class Kind { Text, Map, List };

    jsonValue() = default;
    explicit jsonValue(std::string text) : text_(std::move(text)) {}
    static jsonValue MakeMap() { return jsonValue(Kind::Map); }
    static jsonValue MakeList() { return jsonValue(Kind::List); }

    Kind kind() const { return kind_; }
    bool IsText() const { return kind_ == Kind::Text; }
    bool IsMap() const { return kind_ == Kind::Map; }
    bool IsList() const { return kind_ == Kind::List; }

    // A text's own text; "" for a map or a list.
    const std::string& text() const { return text_; }
    // The member of a map by name (the first of that name), or an empty text.
    const jsonValue& operator[](const std::string& name) const;
    // The item of a list (or the value of a map's member) by position, or an empty text.
    const jsonValue& operator[](std::size_t index) const;
    bool Contains(const std::string& name) const;
    // Members of a map or items of a list.
    std::size_t size() const { return items_.size(); }
    const std::vector<std::pair<std::string, jsonValue>>& items() const { return items_; }

    // Appends a member (maps) or an item (lists; the name is ignored).
    void Add(std::string name, jsonValue value) { items_.emplace_back(std::move(name), std::move(value)); }

private:
    explicit jsonValue(Kind kind) : kind_(kind) {}
    Kind kind_ = Kind::Text;
    std::string text_;
    std::vector<std::pair<std::string, jsonValue>> items_;
};
