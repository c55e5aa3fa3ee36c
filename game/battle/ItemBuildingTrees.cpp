// The building's trees: stopping them all, restarting the main tree, starting the defence
// once per attack, the sub-tree flags, and running a graph by name on the building.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/resources/LoadManager.h"

namespace {

// Switched off first, so the disable that follows stops a tree even when it was told to
// pause when disabled (a second disable ends a pause).
void SwitchOff(engine::bt::BehaviorTree* tree) {
    if (!tree) return;
    tree->SetEnabled(false);
    tree->DisableTree();
}

}  // namespace

void ItemBuilding::OnShopAllBehaviorTree() {
    OnClearFlags();
    SubTreePauseFlags.clear();
    SwitchOff(m_MainBehaviorTree.get());
    SwitchOff(m_DefenseTree.get());
    isDefense = false;
    // A sub-tree may be the very tree whose task asked for this; its object goes at the
    // end of the frame, so nothing is freed under the running task. It stops at once all
    // the same: a sub-tree still ticking in this frame would act on a city just loaded
    // with decisions of the one before.
    for (auto& [name, tree] : m_dicTree)
        if (engine::bt::BehaviorTree* sub = tree.get()) {
            SwitchOff(sub);
            engine::Destroy(&sub->gameObject());
        }
    m_dicTree.clear();
}

void ItemBuilding::OnEnableBehaviorTree() {
    OnShopAllBehaviorTree();
    if (engine::bt::BehaviorTree* main = m_MainBehaviorTree.get()) {
        main->SetEnabled(true);
        main->EnableTree();
    }
}

void ItemBuilding::OnEnableDefenseTree(ItemBuilding* Attack) {
    if (isDefense) return;
    if (!m_Info) return;
    const auto& robots = Data::Instance().m_RobotID;
    if (std::find(robots.begin(), robots.end(), m_Info->m_team()) != robots.end()) return;
    m_AttackBuilding = Attack;
    isDefense = true;
    if (engine::bt::BehaviorTree* defence = m_DefenseTree.get()) {
        SwitchOff(defence);
        defence->SetEnabled(true);
        defence->EnableTree();
    }
}

void ItemBuilding::OnClearFlags() {
    for (const auto& f : SubTreeFlags) f->flag = false;
}

SubTreeFlag& ItemBuilding::GetSubTreeFlags(const std::string& id) {
    for (const auto& f : SubTreeFlags)
        if (f->id == id) return *f;
    auto flag = std::make_shared<SubTreeFlag>();
    flag->id = id;
    SubTreeFlags.push_back(flag);
    return *flag;
}

void ItemBuilding::AddBehaviorTreeEntry(const std::string& behaviorName) {
    auto graph = LoadManager::LoadTreeGraph(behaviorName);
    if (!graph) return;
    for (engine::bt::BehaviorTree* tree : gameObject().GetComponents<engine::bt::BehaviorTree>()) {
        if (tree->treeName() != behaviorName) continue;
        tree->DisableTree();
        tree->EnableTree();
        tree->SetEnabled(true);
        return;
    }
    auto* tree = gameObject().AddComponent<engine::bt::BehaviorTree>();
    tree->SetGraph(graph);
    tree->SetStartWhenEnabled(true);
    tree->SetTreeName(behaviorName);
}
