// ResolveResourcesFolderTxt: one line of the folder text; its "ItemName" ids are split on
// first use and turned into loader keys (lower case), the form LoadManager::Add takes.
#pragma once

#include <string>
#include <vector>

#include "game/resources/TextMap.h"

class ResolveResourcesFolderTxt {
public:
    ResolveResourcesFolderTxt() = default;
    explicit ResolveResourcesFolderTxt(TextMap line) : info(std::move(line)) {}

    // A copy of the folder's ids as loader keys (an absent or empty "ItemName" gives none);
    // `info` keeps them as written.
    std::vector<std::string> ItemName();

    TextMap info;
    std::vector<std::string> mItemName;
    bool isitemName = false;
};
