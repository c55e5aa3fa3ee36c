// The sub-tree tasks' hooks: entering (plain and by weight) and leaving.
#include <algorithm>
#include <cctype>
#include <set>

#include "game/framework/MyDebug.h"
#include "engine/core/Random.h"
#include "game/ai/LeaveSubTree.h"
#include "game/ai/EnterSubTree.h"
#include "game/ai/EnterRandomSubTree.h"
#include "game/resources/LoadManager.h"
#include "game/util/CommonFunction.h"

using engine::bt::BehaviorTree;
using engine::bt::SharedVariable;
using engine::bt::TaskStatus;

namespace {

// Lower case, as graph ids are compared.
std::string Lower(std::string text) {
    // The cast to unsigned char matters for names outside ASCII: their bytes may be negative as
    // plain char, and std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Walks from the parent's object up through its ancestors and compares the graph name of each tree
// found there with the wanted one. The comparison ignores case, so "Attack" and "attack" count as
// the same graph. Returns true when the entry has to be refused.
bool 进入子行为树::EntersItself(const BehaviorTree& parent, const std::string& graphName) {
    // Sub-trees hang below the tree that entered them, so the trees on the way up to the
    // building are the graphs running above this entry.
    const std::string wanted = Lower(graphName);
    bool loop = false;
    for (const engine::Transform* at = &parent.gameObject().transform(); at && !loop; at = at->parent()) {
        for (const BehaviorTree* tree : at->gameObject().GetComponents<BehaviorTree>())
            loop = loop || Lower(tree->graphName()) == wanted;
        // The building's own object is still checked before the walk ends; trees above it are not
        // part of this chain.
        if (at->gameObject().GetComponent<ItemBuilding>()) break;
    }
    if (!loop) return false;
    // The set lives as long as the program, so a pair of tree and graph is logged once, while the
    // entry is refused each time.
    static std::set<std::string> reported;
    if (reported.insert(parent.treeName() + "|" + wanted).second)
        MyDebug::LogError("behaviour-tree graph \"" + parent.graphName() + "\": tree \"" + parent.treeName() +
                           "\" would enter the sub-tree \"" + graphName +
                           "\", a graph already running above it; not entered");
    return true;
}

// Keeps the tree's pause setting in a shared variable of the same name. A variable that is missing
// or not a Bool is replaced by a new one, so the Set at the end meets the right type.
void 进入子行为树::OnAwake() {
    PauseWhenDisabled = owner().GetVariable("PauseWhenDisabled");
    if (!PauseWhenDisabled || PauseWhenDisabled->type() != engine::bt::VariableType::Bool) {
        PauseWhenDisabled = SharedVariable::Make<bool>("PauseWhenDisabled");
        owner().SetVariable(PauseWhenDisabled);
    }
    PauseWhenDisabled->Set(owner().pauseWhenDisabled());
}

// Starts the sub-tree, or starts it again, and raises the flag OnUpdate waits on. The name is
// built from the path: "Main" entering "Attack" gives "Main->Attack", and that tree entering
// "Guard" gives "Main->Attack->Guard". The building's trees, flags and paused parents are all
// filed under this name.
void 进入子行为树::Enter(const std::string& graphName) {
    ItemBuilding* building = m_Control();
    if (!building) return;
    BehaviorTree& parent = owner();
    BehaviorName = parent.treeName() + "->" + graphName;
    // Taken before the checks below, so a refused entry still has a flag to read. If it is down,
    // OnUpdate succeeds at once and the parent goes on.
    Running = &building->GetSubTreeFlags(BehaviorName);
    const auto graph = LoadManager::LoadTreeGraph(graphName);
    if (!graph) return;
    // A graph entering itself, directly or through the sub-trees above, would make a new
    // tree every entry without end: it is refused like a graph that names no graph.
    if (EntersItself(parent, graphName)) return;
    engine::Transform& place = parent.gameObject().transform();
    auto known = building->m_dicTree.find(BehaviorName);
    // A sub-tree made by an earlier entry is used again: moved under the current parent, then
    // disabled and enabled so that it starts over. It is not given the parent's variables a second
    // time.
    if (known != building->m_dicTree.end() && known->second) {
        BehaviorTree* sub = known->second.get();
        sub->gameObject().transform().SetParent(&place, false);
        sub->DisableTree();
        sub->EnableTree();
        sub->SetEnabled(true);
    } else {
        BehaviorTree* sub = CommonFunction::InstanceTemplate<BehaviorTree>("ItemBehaviorTree", &place);
        if (!sub) return;  // the template's absence is logged by the instancing
        Addtree = sub;
        sub->gameObject().transform().SetAsFirstSibling();
        sub->SetGraphByName(graphName);
        sub->SetStartWhenEnabled(true);
        sub->SetTreeName(BehaviorName);
        sub->gameObject().SetName(BehaviorName);
        building->m_dicTree[BehaviorName] = sub;
        sub->SetAllVariables(parent.GetAllVariables());
        // Looked up after the parent's variables were handed over, so the link ends up naming this
        // parent and not a value that came with them. A graph without the variable runs all the
        // same.
        if (auto link = sub->GetVariable("ParentBehaviorTree")) {
            if (!link->Set(engine::Ref<BehaviorTree>(&parent))) {
                MyDebug::LogError("behaviour tree \"" + parent.treeName() + "\": the variable ParentBehaviorTree of \"" +
                                   BehaviorName + "\" is a " + engine::bt::VariableTypeName(link->type()) +
                                   ", not a Tree; the sub-tree does not run");
                return;
            }
        }
    }
    // Raised only once the sub-tree is ready; the returns above leave the flag as they found it.
    Running->flag = true;
    if (是否暂停当前行为树) {
        // The key is also the sub-tree's own tree name, which is how 离开子行为树 finds the parent to
        // resume.
        building->SubTreePauseFlags[BehaviorName] = &parent;
        // Has to come before DisableTree, which would otherwise stop the parent instead of pausing
        // it.
        parent.SetPauseWhenDisabled(true);
        parent.DisableTree();  // takes effect once this tick is over: the tree pauses here
    } else {
        parent.SetPauseWhenDisabled(false);
    }
}

TaskStatus 进入子行为树::OnUpdate() {
    return Running && Running->flag ? TaskStatus::Running : TaskStatus::Success;
}

// When the sub-tree left by itself the flag is already down and nothing is stopped here. A flag
// still up means this task ended first, for example through an abort, so the sub-tree it created
// is stopped with it.
void 进入子行为树::OnEnd() {
    owner().SetPauseWhenDisabled(false);
    if (Running && Running->flag && Addtree) {
        Running->flag = false;
        Addtree->DisableTree();
    }
}

std::string 进入子行为树::Describe() const {
    if (BehaviorName.empty()) return {};
    return BehaviorName + (Running && Running->flag ? " running" : " left");
}

// Builds running totals as keys: weights 3, 0 and 2 give the keys 3 and 5. Entries without a
// positive weight must be skipped, since a zero would repeat the previous key and overwrite that
// entry's name.
void 进入子行为树_随机::OnAwake() {
    进入子行为树::OnAwake();
    for (const RandomBehavior& entry : randomBehavior) {
        if (entry.weight <= 0) continue;
        ToTalWeight += entry.weight;
        m_dicPass[ToTalWeight] = entry.BehaviorName;
    }
}

void 进入子行为树_随机::OnStart() {
    随机查看_只读.clear();
    if (ToTalWeight > 0) {
        const int r = engine::Random::Range(0, ToTalWeight);
        // Takes the first key above the draw, which relies on ascending keys. With the keys 3 and
        // 5, draws 0 to 2 pick the first entry and draws 3 and 4 the second.
        for (const auto& [key, name] : m_dicPass)
            if (key > r) {
                随机查看_只读 = name;
                break;
            }
    }
    Enter(随机查看_只读);
}

// Runs inside the sub-tree, so owner() is the tree that is leaving. A parent that was not paused
// has no entry in SubTreePauseFlags and only sees the flag drop.
void 离开子行为树::OnStart() {
    ItemBuilding* building = m_Control();
    if (!building) return;
    BehaviorTree& self = owner();
    if (auto paused = building->SubTreePauseFlags.find(self.treeName()); paused != building->SubTreePauseFlags.end()) {
        if (BehaviorTree* parent = paused->second.get()) parent->EnableTree();
        building->SubTreePauseFlags.erase(paused);
    }
    Running = &building->GetSubTreeFlags(self.treeName());
    // A flag already down means the sub-tree was ended from outside, so it is not stopped again.
    if (Running->flag) {
        Running->flag = false;
        self.DisableTree();
    }
}
