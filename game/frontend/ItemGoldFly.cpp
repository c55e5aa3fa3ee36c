// ItemGoldFly: pays its amount at once.
#include "game/frontend/ItemGoldFly.h"

#include "game/battle/Data.h"
#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

// Creates a short-lived object, or returns null when none could be made, whose SetInit adds a
// signed amount and then destroys it; each payment needs its own Create.
ItemGoldFly* ItemGoldFly::Create() {
    engine::GameObject* go = CommonFunction::CreateSceneObject("ItemGoldFly", LayerControl::LayerWindowUI.get());
    return go ? go->AddComponent<ItemGoldFly>() : nullptr;
}

void ItemGoldFly::SetInit(int gold) {
    m_gold = gold;
    Data& data = GetData();
    data.SetUserGold(data.UserGold() + gold);
    engine::Destroy(&gameObject());
}
