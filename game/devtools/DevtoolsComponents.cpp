// Field tables of the developer tools' components; docs/content.md lists them.
#include "game/devtools/DevtoolsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/devtools/ItemLoadLevelBtn.h"
#include "game/devtools/ItemLoopPoolTest.h"
#include "game/devtools/LoopPool.h"
#include "game/devtools/LoopPoolTest.h"
#include "game/devtools/PanelLevelBtn.h"

void DevtoolsComponents::Register() {
    auto& registry = engine::ComponentRegistry::Instance();

    registry.Register<LoopPool>("LoopPool")
        .Field("ItemName", &LoopPool::ItemName)
        .Field("srect", &LoopPool::srect)
        .Field("m_content", &LoopPool::m_content)
        .Enum("m_movement", &LoopPool::m_movement, {"Vertical", "Horizontal"})
        .Field("graphicRaycaster", &LoopPool::graphicRaycaster);
    registry.Register<LoopPoolTest>("LoopPoolTest").Field("m_loopPool", &LoopPoolTest::m_loopPool);
    registry.Register<ItemLoopPoolTest>("ItemLoopPoolTest").Field("m_des", &ItemLoopPoolTest::m_des);

    // The level editor: the panel's controls are laid out by the panel itself.
    registry.Register<PanelLevelBtn>("PanelLevelBtn").Field("m_Content", &PanelLevelBtn::m_Content);
    registry.Register<ItemLoadLevelBtn>("ItemLoadLevelBtn")
        .Field("m_des", &ItemLoadLevelBtn::m_des)
        .Field("m_Color", &ItemLoadLevelBtn::m_Color);
}
