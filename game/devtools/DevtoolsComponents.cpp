// Field tables of the developer tools' components; docs/content.md lists them.
#include "game/devtools/DevtoolsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/devtools/Dev.h"
#include "game/devtools/DevAssistantGUI.h"
#include "game/devtools/DeveloperModel.h"
#include "game/devtools/ItemLoadLevelBtn.h"
#include "game/devtools/ItemLoopPoolTest.h"
#include "game/devtools/LoopPoolTest.h"
#include "game/devtools/PanelLevelBtn.h"
#include "game/devtools/ShowFPS.h"

void DevtoolsComponents::Register() {
    auto& registry = engine::ComponentRegistry::Instance();

    // The scroll list itself is the front end's (the map of cities uses it).
    registry.Register<LoopPoolTest>("LoopPoolTest").Field("m_loopPool", &LoopPoolTest::m_loopPool);
    registry.Register<ItemLoopPoolTest>("ItemLoopPoolTest").Field("m_des", &ItemLoopPoolTest::m_des);

    // The level editor: the panel's controls are laid out by the panel itself.
    registry.Register<PanelLevelBtn>("PanelLevelBtn").Field("m_Content", &PanelLevelBtn::m_Content);
    registry.Register<ItemLoadLevelBtn>("ItemLoadLevelBtn")
        .Field("m_des", &ItemLoadLevelBtn::m_des)
        .Field("m_Color", &ItemLoadLevelBtn::m_Color);

    // The developer overlay: the launcher adds ShowFPS and DevAssistantGUI by these names
    // when the developer configuration says so.
    registry.Register<Dev>("Dev").Field("m_Level", &Dev::m_Level);
    registry.Register<DevAssistantGUI>("DevAssistantGUI")
        .Field("水平个数", &DevAssistantGUI::水平个数)
        .Field("竖直个数", &DevAssistantGUI::竖直个数)
        .Field("isHide", &DevAssistantGUI::isHide);
    registry.Register<ShowFPS>("ShowFPS").Field("m_UpdateShowDeltaTime", &ShowFPS::m_UpdateShowDeltaTime);
    registry.Register<DeveloperModel>("DeveloperModel");
}
