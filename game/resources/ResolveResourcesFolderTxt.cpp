#include "game/resources/ResolveResourcesFolderTxt.h"

#include "game/util/CommonFunction.h"

std::vector<std::string> ResolveResourcesFolderTxt::ItemName() {
    if (!isitemName) {
        isitemName = true;
        mItemName = CommonFunction::SplitFromStringList(info.Get("ItemName"), ",");
    }
    return mItemName;
}
