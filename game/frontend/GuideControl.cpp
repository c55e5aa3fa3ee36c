// GuideControl: the tutorial's steps.
#include "game/frontend/GuideControl.h"

#include "game/framework/MyDebug.h"
#include "engine/core/Time.h"
#include "game/battle/Data.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/frontend/PanelFinger.h"
#include "game/frontend/PanelGame.h"
#include "game/frontend/PanelFinger2.h"
#include "game/frontend/PanelWaiting.h"
#include "game/util/CommonFunction.h"

// Plays a tutorial as a chain of numbered rows. SetInfo copies the row into m_info and starts what
// its kind asks for, at once or after a delay; OnEventContinue then moves on to the next number,
// and a number without a row ends the run. Panel and finger steps wait for the continue event,
// while the obstacle step and a panel that cannot be made call the handler themselves. Each known
// kind first sets the time scale back to 1, so a freeze does not carry into the next step.
GuideControl* GuideControl::Create() {
    return CommonFunction::InstanceTemplate<GuideControl>(kTemplate, LayerControl::BackGround.get());
}

void GuideControl::StartGuide(int excel) {
    // At most one run per city load: a replay started without the menu in between would
    // otherwise leave the last run listening beside the new one.
    DispathMethod::dispathNullParamEvent(EventDestory);
    // Made only after the end event has gone out: a new run already listening would be ended along
    // with the old one.
    if (GuideControl* guide = Create()) {
        guide->SetInit(Guide01Info::GetDic(excel));
        guide->SetInfo(1);
    }
}

// End removes only the controller, so the panel, the fingers and the clock are put right here.
// This also works when no run is left to hear the event.
void GuideControl::EndAll() {
    DispathMethod::dispathNullParamEvent(EventDestory);
    if (engine::GameObject* panel = hint.get()) engine::Destroy(panel);
    hint = nullptr;
    PanelFinger::Static_Destory();
    PanelFinger2::Static_Destory();
    engine::Time::SetTimeScale(1.0f);
}

void GuideControl::RegistEvent() {
    live = this;
    DispathMethod::registerEvent(EventDestory, MethodDelgate(this, &GuideControl::OnEventDestory));
}

// Both listeners go, since a run can be ended while a step is still waiting for the continue
// event.
void GuideControl::RemoveEvent() {
    DispathMethod::removeEvent(EventDestory, MethodDelgate(this, &GuideControl::OnEventDestory));
    DispathMethod::removeEvent(EventContinue, MethodDelgate(this, &GuideControl::OnEventContinue));
}

void GuideControl::SetInit(const Guide01Info::Sheet& steps) {
    m_dic = steps;
    m_index = 1;
}

void GuideControl::SetInfo(int step) {
    const Guide01Info* row = m_dic.Find(step);
    if (!row) {
        End();
        return;
    }
    m_info = *row;
    // A reference into m_info: ShowPanel and RemoveObstacles may run the next SetInfo before they
    // return, which overwrites it. Do not read kind after those calls.
    const std::string& kind = m_info.m_type;
    if (kind == kPanel) {
        engine::Time::SetTimeScale(1.0f);
        // The delay counts unscaled time, so it can run out while the game is paused; ShowPanel
        // checks for that.
        if (m_info.m_delay > 0.0f)
            DelayFunction::Static_RunFunctionForSecondsUnscaledTime(
                DelayFunction::VoidDelegate(this, &GuideControl::ShowPanel), &gameObject(), m_info.m_delay);
        else
            ShowPanel();
    } else if (kind == kSwipe) {
        engine::Time::SetTimeScale(1.0f);
        // The swipe points at a link on this level's city: the one the row names (its
        // two building ids) while the player has it, else another of the player's.
        const auto [from, to] = NamedBuildings();
        if (PanelFinger2* finger = PanelFinger2::Create()) finger->SetInit(from, to);
        Listen();
    } else if (kind == kFinger) {
        engine::Time::SetTimeScale(1.0f);
        const auto [from, to] = NamedBuildings();
        if (PanelFinger* finger = PanelFinger::Create()) finger->SetInit(from, to);
        Listen();
    } else if (kind == kObstacles) {
        engine::Time::SetTimeScale(1.0f);
        if (m_info.m_delay > 0.0f)
            DelayFunction::Static_RunFunctionForSecondsUnscaledTime(
                DelayFunction::VoidDelegate(this, &GuideControl::RemoveObstacles), &gameObject(), m_info.m_delay);
        else
            RemoveObstacles();
    } else {
        // A kind this build does not know: the tutorial rests on this step for the city.
        MyDebug::LogWarning("tutorial step " + std::to_string(step) + ": unknown kind \"" + kind +
                             "\"; the tutorial stops here");
    }
}

// A row with one id gives that building and nullptr; a row without ids gives two nullptrs.
std::pair<ItemBuilding*, ItemBuilding*> GuideControl::NamedBuildings() const {
    const auto& ids = m_info.m_buildingFinger;
    const Data& data = GetData();
    return {ids.size() > 0 ? data.GetBuildingsById(ids[0]) : nullptr,
            ids.size() > 1 ? data.GetBuildingsById(ids[1]) : nullptr};
}

bool GuideControl::IsHintShown() {
    const engine::GameObject* panel = hint.get();
    return panel && !panel->IsDestroyQueued() && panel->activeInHierarchy();
}

void GuideControl::Update() {
    // Cleared before the call, because ShowPanel sets it again if it has to wait once more.
    if (m_hintWaiting && !PanelGame::IsPaused()) {
        m_hintWaiting = false;
        ShowPanel();
    }
}

void GuideControl::ShowPanel() {
    if (PanelGame::IsPaused()) {
        m_hintWaiting = true;
        return;
    }
    engine::Time::SetTimeScale(0.0f);
    PanelWaiting::StaticDestroy(0);
    hint = CommonFunction::InstanceTemplate(m_info.m_template, LayerControl::LayerWindowUI.get());
    if (!hint) {
        // No panel means no continue button: the battle would stay frozen for good. The
        // step is skipped instead (the instancing logged the missing template).
        MyDebug::LogWarning("tutorial step " + std::to_string(m_info.m_Id) + ": no hint panel \"" +
                             m_info.m_template + "\"; the step is skipped");
        engine::Time::SetTimeScale(1.0f);
        OnEventContinue({});
        return;
    }
    Listen();
}

void GuideControl::RemoveObstacles() {
    Data& data = GetData();
    // Indices outside the list are skipped: with three obstacles 0 to 2 are cleared, -1 and 3 are
    // ignored.
    for (int p : m_info.m_obstacles)
        if (p >= 0 && static_cast<std::size_t>(p) < data.m_itemObstacles.size()) data.DelegateObstacles(p);
    OnEventContinue({});
}

void GuideControl::Listen() {
    DispathMethod::registerEvent(EventContinue, MethodDelgate(this, &GuideControl::OnEventContinue));
}

void GuideControl::OnEventContinue(const std::any&) {
    // Removed before SetInfo, since the next step may register the same handler and a later
    // removal would take that one away. After step 3 comes row 4, or the end if there is none.
    DispathMethod::removeEvent(EventContinue, MethodDelgate(this, &GuideControl::OnEventContinue));
    SetInfo(m_info.m_Id + 1);
}

void GuideControl::OnEventDestory(const std::any&) { End(); }

void GuideControl::End() {
    // Stops listening first, so no event reaches the run while its object waits to be destroyed.
    RemoveEvent();
    engine::Destroy(&gameObject());
}
