// The gold label's refresh.
#include "game/frontend/ItemUpdataGold.h"

#include <string>

#include "game/battle/Data.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/MyDebug.h"
#include "game/util/CommonFunction.h"

// Shows gold on a label, first from the stored data and then from the amount each Updata event
// carries, without reading the store again.
void ItemUpdataGold::OnCreated() {
    CommonFunction::SetLabel(m_Text.get(), std::to_string(GetData().GoldShown()));
}

void ItemUpdataGold::RegistEvent() {
    DispathMethod::registerEvent(Updata, MethodDelgate(this, &ItemUpdataGold::OnUpdata));
}

void ItemUpdataGold::RemoveEvent() {
    DispathMethod::removeEvent(Updata, MethodDelgate(this, &ItemUpdataGold::OnUpdata));
}

void ItemUpdataGold::OnUpdata(const std::any& obj) {
    // The pointer form yields null instead of throwing, and matches int exactly: a long, a float
    // or an empty value leaves the label alone.
    const int* amount = std::any_cast<int>(&obj);
    if (!amount) {
        MyDebug::LogWarning(std::string(Updata) +
                            ": the amount is not an integer; the label keeps its number");
        return;
    }
    CommonFunction::SetLabel(m_Text.get(), std::to_string(*amount));
}
