// The front end's registrations and the battle hooks it fills.
#include "game/frontend/FrontendComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/ItemProgress.h"
#include "game/framework/ButtonCall.h"
#include "game/frontend/GameExitManager.h"
#include "game/frontend/InitGame.h"
#include "game/frontend/ItemCityNode.h"
#include "game/frontend/LaunchScript.h"
#include "game/frontend/LoopPool.h"
#include "game/frontend/PanelCityMap.h"
#include "game/frontend/PanelFinger.h"
#include "game/frontend/PanelFinger2.h"
#include "game/frontend/PanelGame.h"
#include "game/frontend/PanelLost.h"
#include "game/frontend/PanelMain.h"
#include "game/frontend/PanelPlay.h"
#include "game/frontend/PanelWin.h"

// Ties the text names used in data to the C++ types, members and methods of the screens. Register
// first describes the components and the fields that can be filled by name, then binds the button
// operations by component and operation name. InstallHooks works in the other direction: it gives
// the battle code callbacks that open the menu, clear the finger overlays and start a result
// panel. The names are plain strings, so renaming a C++ member does not rename its entry, and
// changing a string breaks the data that uses the old one.
void FrontendComponents::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<LaunchScript>("LaunchScript");
    registry.Register<InitGame>("InitGame");
    registry.Register<GameExitManager>("GameExitManager");
    registry.Register<PanelMain>("PanelMain")
        .Field("m_AdFlag", &PanelMain::m_AdFlag)
        .Field("m_StartLevel", &PanelMain::m_StartLevel);
    registry.Register<LoopPool>("LoopPool")
        .Field("ItemName", &LoopPool::ItemName)
        .Field("srect", &LoopPool::srect)
        .Field("m_content", &LoopPool::m_content)
        .Enum("m_movement", &LoopPool::m_movement, {"Vertical", "Horizontal"})
        .Field("graphicRaycaster", &LoopPool::graphicRaycaster);
    registry.Register<PanelCityMap>("PanelCityMap").Field("m_List", &PanelCityMap::m_List);
    registry.Register<ItemCityNode>("ItemCityNode")
        .Field("m_Node", &ItemCityNode::m_Node)
        .Field("m_NodeImage", &ItemCityNode::m_NodeImage)
        .Field("m_Number", &ItemCityNode::m_Number)
        .Field("m_Stars", &ItemCityNode::m_Stars)
        .Field("m_Best", &ItemCityNode::m_Best)
        .Field("m_Road", &ItemCityNode::m_Road);
    registry.Register<PanelGame>("PanelGame")
        .Field("m_levelDes", &PanelGame::m_levelDes)
        .Field("m_itemProgress", &PanelGame::m_itemProgress)
        .Field("m_SpeedBtn", &PanelGame::m_SpeedBtn)
        .Field("m_PauseCover", &PanelGame::m_PauseCover)
        .Field("m_HomeConfirm", &PanelGame::m_HomeConfirm);
    // The data name and the member name differ for one field here: the text m_Show fills the
    // member m_ShowGroups. A search for the member's name alone will not find the data that sets
    // it.
    registry.Register<PanelWin>("PanelWin")
        .Field("m_gold", &PanelWin::m_gold)
        .Field("m_level", &PanelWin::m_level)
        .Field("m_Show", &PanelWin::m_ShowGroups)
        .Field("m_ADIcon", &PanelWin::m_ADIcon)
        .Field("m_Rules", &PanelWin::m_Rules)
        .Field("m_NewBest", &PanelWin::m_NewBest)
        .Field("m_Time", &PanelWin::m_Time)
        .Field("m_BestTime", &PanelWin::m_BestTime);
    // Registered without fields, so this panel has no members to fill by name; its buttons are
    // still bound below.
    registry.Register<PanelLost>("PanelLost");
    registry.Register<PanelPlay>("PanelPlay").Field("m_Des", &PanelPlay::m_Des).Field("m_BtnDes", &PanelPlay::m_BtnDes);

    // The component name is needed beside the operation name because operations repeat: Btn_Close
    // is bound for PanelWin, PanelLost and PanelCityMap, and Btn_RePlayer for both result panels.
    ButtonCall::Bind<PanelMain>("PanelMain", "Btn_Start", &PanelMain::Btn_Start);
    ButtonCall::Bind<PanelMain>("PanelMain", "Btn_Left", &PanelMain::Btn_Left);
    ButtonCall::Bind<PanelMain>("PanelMain", "Btn_Right", &PanelMain::Btn_Right);
    ButtonCall::Bind<PanelMain>("PanelMain", "Btn_Setting", &PanelMain::Btn_Setting);
    ButtonCall::Bind<PanelMain>("PanelMain", "Btn_DressUp", &PanelMain::Btn_DressUp);
    ButtonCall::Bind<PanelMain>("PanelMain", "Btn_Map", &PanelMain::Btn_Map);
    ButtonCall::Bind<PanelGame>("PanelGame", "Btn_SpeedUp", &PanelGame::Btn_SpeedUp);
    ButtonCall::Bind<PanelGame>("PanelGame", "Btn_EntryMain", &PanelGame::Btn_EntryMain);
    ButtonCall::Bind<PanelGame>("PanelGame", "Btn_Pause", &PanelGame::Btn_Pause);
    ButtonCall::Bind<PanelGame>("PanelGame", "Btn_Resume", &PanelGame::Btn_Resume);
    ButtonCall::Bind<PanelGame>("PanelGame", "Btn_ConfirmHome", &PanelGame::Btn_ConfirmHome);
    ButtonCall::Bind<PanelGame>("PanelGame", "Btn_CancelHome", &PanelGame::Btn_CancelHome);
    ButtonCall::Bind<PanelWin>("PanelWin", "Btn_RePlayer", &PanelWin::Btn_RePlayer);
    ButtonCall::Bind<PanelWin>("PanelWin", "Btn_NextCity", &PanelWin::Btn_NextCity);
    ButtonCall::Bind<PanelWin>("PanelWin", "Btn_ADS", &PanelWin::Btn_ADS);
    ButtonCall::Bind<PanelWin>("PanelWin", "Btn_Close", &PanelWin::Btn_Close);
    ButtonCall::Bind<PanelLost>("PanelLost", "Btn_RePlayer", &PanelLost::Btn_RePlayer);
    ButtonCall::Bind<PanelLost>("PanelLost", "Btn_Close", &PanelLost::Btn_Close);
    // This PanelMain operation stands apart from the other six bound at the top of the list, so
    // check both places when changing the menu's buttons.
    ButtonCall::Bind<PanelMain>("PanelMain", "Btn_Levels", &PanelMain::Btn_Levels);
    ButtonCall::Bind<PanelCityMap>("PanelCityMap", "Btn_Close", &PanelCityMap::Btn_Close);
    ButtonCall::Bind<ItemCityNode>("ItemCityNode", "Btn_Play", &ItemCityNode::Btn_Play);
    ButtonCall::Bind<PanelPlay>("PanelPlay", "Btn_Next", &PanelPlay::Btn_Next);
}

// Each hook is a single slot, so assigning it replaces whatever it held before. The lambdas
// capture nothing and look up or create their panels when called, so they do not depend on a panel
// that exists at start-up.
void FrontendComponents::InstallHooks() {
    BattleHooks::OpenMainPanel = [] {
        // When Create gives no panel, SetInit is skipped and the battle code is not told, since
        // the hook returns nothing.
        if (PanelMain* menu = PanelMain::Create()) menu->SetInit();
    };
    // The drag and the swipe overlay are separate classes with a record each, so both have to be
    // cleared; the caller does not say which one is showing.
    BattleHooks::DestroyGuideFingers = [] {
        PanelFinger::Static_Destory();
        PanelFinger2::Static_Destory();
    };
    // The caller has already made the panel, and this only starts it. The win flag picks the
    // component to look for: with win true, a panel that carries only PanelLost is left untouched.
    BattleHooks::InitResultPanel = [](engine::GameObject& panel, bool win) {
        if (win) {
            if (auto* p = panel.GetComponent<PanelWin>()) p->SetInit();
        } else if (auto* p = panel.GetComponent<PanelLost>()) {
            p->SetInit();
        }
    };
}
