// The dress-up's and the tutorial's registrations and hooks.
#include "game/frontend/CosmeticsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/battle/BattleHooks.h"
#include "game/framework/ButtonCall.h"
#include "game/frontend/ChangeModel.h"
#include "game/frontend/GuideBtnContinue.h"
#include "game/frontend/GuideControl.h"
#include "game/frontend/ItemHead.h"
#include "game/frontend/PanelBGSwitch.h"
#include "game/frontend/PanelFinger.h"
#include "game/frontend/PanelFinger2.h"
#include "game/frontend/PanelReload.h"
#include "game/frontend/PanelUnlock.h"
#include "game/input/InputHooks.h"

// One start-up call makes the dress-up and tutorial classes usable from data and from the battle.
// It first registers component types with the fields that templates may fill, then ties button
// names to member functions, and last fills the hooks through which battle and input reach these
// panels. The hooks are static slots, so the battle and input code need not include any front-end
// header. Nothing is created here; panels appear only when a button or hook runs later.
void CosmeticsComponents::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<ItemHead>("ItemHead")
        .Field("m_Icon", &ItemHead::m_Icon)
        .Field("m_Gold", &ItemHead::m_Gold)
        .Field("m_Black", &ItemHead::m_Black)
        .Field("m_gGold", &ItemHead::m_gGold)
        .Field("m_AdGet", &ItemHead::m_AdGet)
        .Field("m_Chosen", &ItemHead::m_Chosen);
    // The string and the member pointer are separate: renaming a member in C++ leaves templates
    // working as long as the string stays the same.
    registry.Register<PanelReload>("PanelReload")
        .Field("m_Contents", &PanelReload::m_Contents)
        .Field("m_ScrollView", &PanelReload::m_ScrollView)
        .Field("m_TabOn", &PanelReload::m_TabOn);
    registry.Register<PanelBGSwitch>("PanelBGSwitch").Field("m_Content", &PanelBGSwitch::m_Content);
    registry.Register<PanelUnlock>("PanelUnlock").Field("m_Icon", &PanelUnlock::m_Icon);
    // A type without fields still needs its entry, because a template can name the component even
    // when it has nothing to fill in.
    registry.Register<ChangeModel>("ChangeModel");
    registry.Register<GuideControl>("GuideControl");
    registry.Register<PanelFinger>("PanelFinger")
        .Field("m_start", &PanelFinger::m_start)
        .Field("m_end", &PanelFinger::m_end)
        .Field("m_finger", &PanelFinger::m_finger);
    // Both finger panels have the same three fields but are distinct types, so each needs its own
    // table and its own member pointers.
    registry.Register<PanelFinger2>("PanelFinger2")
        .Field("m_start", &PanelFinger2::m_start)
        .Field("m_end", &PanelFinger2::m_end)
        .Field("m_finger", &PanelFinger2::m_finger);
    registry.Register<GuideBtnContinue>("GuideBtnContinue");

    // Each binding joins a component type name and a method name, as text, to the member function.
    // Several panels use "Btn_Close", so the type name is what keeps them apart.
    ButtonCall::Bind<ItemHead>("ItemHead", "Btn_OnClick", &ItemHead::Btn_OnClick);
    ButtonCall::Bind<ItemHead>("ItemHead", "Btn_AdGet", &ItemHead::Btn_AdGet);
    ButtonCall::Bind<PanelReload>("PanelReload", "Btn_Head", &PanelReload::Btn_Head);
    ButtonCall::Bind<PanelReload>("PanelReload", "Btn_Attack", &PanelReload::Btn_Attack);
    ButtonCall::Bind<PanelReload>("PanelReload", "Btn_Defense", &PanelReload::Btn_Defense);
    ButtonCall::Bind<PanelReload>("PanelReload", "Btn_Close", &PanelReload::Btn_Close);
    ButtonCall::Bind<PanelBGSwitch>("PanelBGSwitch", "Btn_Close", &PanelBGSwitch::Btn_Close);
    ButtonCall::Bind<PanelUnlock>("PanelUnlock", "Btn_Close", &PanelUnlock::Btn_Close);
    ButtonCall::Bind<GuideBtnContinue>("GuideBtnContinue", "Btn_Continue", &GuideBtnContinue::Btn_Continue);

    // The panel is created at each call and given the gift's row at once. If it cannot be made,
    // the announcement is skipped and the battle carries on.
    BattleHooks::OpenUnlockPanel = [](const HeadInfo& info) {
        if (PanelUnlock* panel = PanelUnlock::Create()) panel->SetInit(info);
    };
    BattleHooks::StartGuide = &GuideControl::StartGuide;
    // The two fingers are removed through different owners: this one through a battle hook, the
    // swipe finger through an input hook.
    BattleHooks::DestroyGuideFinger = &PanelFinger::Static_Destory;
    InputHooks::DestroyGuideFinger2 = &PanelFinger2::Static_Destory;
}
