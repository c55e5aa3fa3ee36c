// The building component: pool take, set-up, growth loop, bus registrations, display.
#include "game/battle/ItemBuilding.h"

#include <algorithm>

#include "game/battle/BattleHooks.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuildDes.h"
#include "game/battle/ItemTower.h"
#include "game/battle/TeamMaterial.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/resources/config/ConfigTime.h"
#include "game/util/CommonFunction.h"

// Runs a building from the pool to its destruction. SetInit ties it to a BuildingInfo record, then
// starts the growth loop and the bus registrations. Growth ticks write the score into the record,
// and bus events repaint body, label and tower from it. Loop and registrations are each removed
// before being set again, so a reused building never holds them twice.
ItemBuilding* ItemBuilding::Create() {
    ItemBuilding* building =
        CommonFunction::PushItem("ItemBuilding", LayerControl::Buildings.get(), m_recycleItem);
    // A recycled building keeps its tower, so one is made only when it is missing.
    if (building && !building->m_Tower)
        building->m_Tower = ItemTower::Create(&building->transform());
    return building;
}

void ItemBuilding::OnCreated() { m_loopItems.emplace_back(this); }

void ItemBuilding::OnDestroy() {
    // The pool's live list drops it; the registrations go too, so the bus keeps no
    // callback of a building that no longer exists.
    RemoveEvent();
    RemoveAddScore();
    auto& items = m_loopItems;
    items.erase(std::remove(items.begin(), items.end(), engine::Ref<ItemBuilding>(this)),
                items.end());
}

void ItemBuilding::SetInit(const std::shared_ptr<BuildingInfo>& info) {
    // A pooled building starts its new city from the description alone: the decisions its
    // trees took in the previous city (a link target, a link to cut, an attacker) name
    // buildings that now play other parts, and a tree restarted with them would lay a link
    // on the new city's first frame that nobody chose.
    m_waitLinkBuilding = nullptr;
    m_waitBreakBuilding = nullptr;
    m_AttackBuilding = nullptr;
    m_Info = info;
    if (!m_Info) return;
    m_Info->m_Owner = this;
    UpdateBodyMaterial();
    CommonFunction::ShowItem(m_type, m_Info->type - 1);
    if (ItemTower* tower = m_Tower.get()) tower->SetInit(*m_Info);
    LoopAddScore();
    NewRegistEvent();
}

ItemBuildDes* ItemBuilding::CreateBuildDes() {
    // Repeated calls return the same label while it exists.
    if (ItemBuildDes* des = m_itemBuildDes.get()) return des;
    m_itemBuildDes = ItemBuildDes::Create();
    return m_itemBuildDes.get();
}

void ItemBuilding::LoopAddScore() {
    RemoveAddScore();
    const ConfigTime* time = ConfigTime::i();
    // Without a configuration the building grows once a second.
    const float dur = time ? time->m_ScoreDur : 1.0f;
    DelayFunction::Static_RunFunctionLoop(
        DelayFunction::VoidDelegate(this, &ItemBuilding::FunAddScore), &gameObject(), dur, dur);
}

void ItemBuilding::RemoveAddScore() {
    // The delegate must name the same object and method as in LoopAddScore for the loop to be
    // found.
    DelayFunction::Static_RemoveRunFunctionLoop(
        DelayFunction::VoidDelegate(this, &ItemBuilding::FunAddScore));
}

void ItemBuilding::FunAddScore() {
    if (!m_Info) return;
    // Team 0 does not grow, nor does a building with a link in use. This comes before the wait
    // check, so such ticks leave isWaitOneTime set.
    if (m_Info->m_team() == 0 || m_Info->m_UseLink() > 0) return;
    if (isWaitOneTime) {
        isWaitOneTime = false;
        return;
    }
    m_Info->Set_m_Score(m_Info->Score + 1);
    // The second step starts from the score the first one left, so 10 passes through 11 to 12 if
    // the setter accepts both.
    if (GetData().isDoublePower && m_Info->m_team() == 1) m_Info->Set_m_Score(m_Info->Score + 1);
    if (ItemBuildDes* des = m_itemBuildDes.get()) des->UI_Update();
}

void ItemBuilding::NewRegistEvent() {
    // Must run before EventUIUpdateID changes: a building going from id 3 to id 7 has to drop the
    // event of 3 first.
    RemoveEvent();
    if (!m_Info) return;
    EventUIUpdateID = m_Info->id;
    DispathMethod::registerEvent(m_Info->EventUIUpdateName(),
                                 MethodDelgate(this, &ItemBuilding::OnEventUIUpdate));
    DispathMethod::registerEvent(EventTeam, MethodDelgate(this, &ItemBuilding::OnEventTeam));
}

void ItemBuilding::RemoveEvent() {
    // The name is built from the stored id because SetInit may already have replaced m_Info. It
    // has to match the name EventUIUpdateName gave at registration.
    DispathMethod::removeEvent(EventUIUpdate + std::to_string(EventUIUpdateID),
                               MethodDelgate(this, &ItemBuilding::OnEventUIUpdate));
    DispathMethod::removeEvent(EventTeam, MethodDelgate(this, &ItemBuilding::OnEventTeam));
}

void ItemBuilding::UpdateBodyMaterial() {
    if (!m_Info) return;
    if (engine::MeshRenderer* body = m_MeshRenderer.get())
        if (auto material = TeamMaterial::Get(&ConfigMaterial::m_Buildings, m_Info->m_team()))
            body->SetMaterial(std::move(material));
}

void ItemBuilding::OnEventUIUpdate(const std::any&) {
    if (!m_Info) return;
    UpdateBodyMaterial();
    if (ItemBuildDes* des = m_itemBuildDes.get()) des->UI_Update();
    if (ItemTower* tower = m_Tower.get()) tower->UI_Update(*m_Info);
}

void ItemBuilding::OnEventTeam(const std::any& obj) {
    if (!m_Info) return;
    // The pointer form yields nullptr for an empty or non-int payload instead of throwing, so such
    // events are ignored.
    const int* team = std::any_cast<int>(&obj);
    if (team && *team == m_Info->m_team()) EnableMainTree();
}

// The tree calls go through BattleHooks, passing this building along, so the component needs no
// knowledge of the trees.
void ItemBuilding::EnableMainTree() { BattleHooks::Call(BattleHooks::EnableMainTree, *this); }
void ItemBuilding::StopAllTrees() { BattleHooks::Call(BattleHooks::StopAllTrees, *this); }
void ItemBuilding::SetEntryTree(int levelId) {
    BattleHooks::Call(BattleHooks::SetEntryTree, *this, levelId);
}
