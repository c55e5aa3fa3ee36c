// Field tables of the gold display and the small widgets; docs/content.md lists them.
#include "game/frontend/GoldComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/frontend/GoldScroll.h"
#include "game/frontend/ImageDaojishi.h"
#include "game/frontend/ItemGold.h"
#include "game/frontend/ItemGoldFly.h"
#include "game/frontend/ItemUpdataGold.h"
#include "game/frontend/PanelGold.h"
#include "game/frontend/itemTips.h"
#include "game/online/AdManager.h"

// Makes the gold display and small widgets known by name to the component registry, with the
// members that data can fill, and routes the advertising layer's messages to the toast widget.
// Install is the start-up entry and calls Register itself, so calling Register alone leaves the
// message callback unset by this code.
void GoldComponents::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<PanelGold>("PanelGold");
    registry.Register<ItemGold>("ItemGold")
        .Field("m_GoldTransform", &ItemGold::m_GoldTransform)
        .Field("m_GoldNum", &ItemGold::m_GoldNum);
    registry.Register<ItemUpdataGold>("ItemUpdataGold").Field("m_Text", &ItemUpdataGold::m_Text);
    registry.Register<GoldScroll>("GoldScroll");
    registry.Register<ItemGoldFly>("ItemGoldFly")
        .Field("m_Items", &ItemGoldFly::m_Items)
        .Field("m_num", &ItemGoldFly::m_num);
    registry.Register<itemTips>("itemTips").Field("m_Des", &itemTips::m_Des);
    registry.Register<ImageDaojishi>("ImageDaojishi")
        .Field("m_image", &ImageDaojishi::m_image)
        .Field("m_duration", &ImageDaojishi::m_duration);
}

void GoldComponents::Install() {
    Register();
    // The text is passed by reference and used within the call; the lambda captures nothing, so it
    // can stay installed for the whole run.
    AdManager::Toast = [](const std::string& text) { itemTips::Show(text); };
}
