// Collection helpers of CommonFunction that are not templates: text flags and presence.
#include <algorithm>

#include "game/util/CommonFunction.h"

// Keeps a string vector as a small ordered set, appending a flag only when a linear search misses
// it, and offers two checks on loosely typed arguments.
void CommonFunction::SetListFlag(std::vector<std::string>& list, const std::string& flag) {
    if (!IsListFlag(list, flag)) list.push_back(flag);
}

bool CommonFunction::IsListFlag(const std::vector<std::string>& list, const std::string& flag) {
    return std::find(list.begin(), list.end(), flag) != list.end();
}

// Test and set: the first call for a flag adds it and returns false, later ones return true.
bool CommonFunction::IsSetListFlag(std::vector<std::string>& list, const std::string& flag) {
    if (IsListFlag(list, flag)) return true;
    list.push_back(flag);
    return false;
}

// An empty list counts as all present.
bool CommonFunction::IsTargetNotNull(std::initializer_list<engine::Ref<engine::Object>> objects) {
    for (const auto& o : objects)
        if (!o) return false;
    return true;
}

// The pointer form of any_cast yields null instead of throwing, so a value of another type, even a
// vector<int>, gives false.
bool CommonFunction::IsObjectLength(const std::any& object, std::size_t length) {
    const auto* list = std::any_cast<std::vector<std::any>>(&object);
    return list && list->size() >= length;
}
