// Lookups of the JSON tree.
#include "game/util/jsonValue.h"

namespace {
// Lookups scan the items in order and hand out references into the tree; a miss refers to one
// shared static empty text instead, so the reference outlives the call.
const jsonValue& Empty() {
    static const jsonValue empty;
    return empty;
}
}  // namespace

const jsonValue& jsonValue::operator[](const std::string& name) const {
    if (kind_ == Kind::Map)
        for (const auto& [key, value] : items_)
            if (key == name) return value;
    return Empty();
}

const jsonValue& jsonValue::operator[](std::size_t index) const {
    // With two items, index 2 already gives the empty text.
    return index < items_.size() ? items_[index].second : Empty();
}

bool jsonValue::Contains(const std::string& name) const {
    if (kind_ != Kind::Map) return false;
    for (const auto& item : items_)
        if (item.first == name) return true;
    return false;
}
