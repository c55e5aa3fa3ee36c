#include "game/resources/ResolveResourcesFolderTxt.h"

#include "game/resources/TextSplit.h"
#include "game/resources/TextCase.h"

std::vector<std::string> ResolveResourcesFolderTxt::ItemName() {
    if (!isitemName) {
        isitemName = true;
        // The folder text writes ids as the files do; the loader's keys are lower case.
        for (std::string& id : SplitText(info.Get("ItemName"), ","))
            mItemName.push_back(ToLowerAscii(std::move(id)));
    }
    return mItemName;
}
