#include "game/resources/ResolveResourcesFolderTxt.h"

#include "game/util/CommonFunction.h"
#include "game/util/TextCase.h"

std::vector<std::string> ResolveResourcesFolderTxt::ItemName() {
    if (!isitemName) {
        isitemName = true;
        // The folder text writes ids as the files do; the loader's keys are lower case.
        for (std::string& id : CommonFunction::SplitFromStringList(info.Get("ItemName"), ","))
            mItemName.push_back(ToLowerAscii(std::move(id)));
    }
    return mItemName;
}
