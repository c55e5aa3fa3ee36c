// The tree component: its states and what moves it between them, the tick, the build of
// its tasks and its variables. Work that runs task hooks (a tick, a stop, a pause, a build)
// marks the tree busy; requests made meanwhile are folded into one pending outcome and
// applied when the work is done.
#include "engine/bt/BehaviorTree.h"

#include <algorithm>
#include <exception>

#include "engine/assets/TreeGraphAsset.h"
#include "engine/bt/CompiledGraph.h"
#include "engine/bt/GraphBuilder.h"
#include "engine/bt/ParentTask.h"
#include "engine/bt/Shared.h"
#include "engine/bt/Task.h"
#include "engine/bt/TreeGraphs.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::bt {

namespace {

// Each public state request goes through Ask. With no task work under way it acts at once through
// EnableNow, PauseNow or StopNow; while busy_ is above zero it only edits pending_, which
// ApplyPending later carries out in rounds. Tasks are built at the first start on a graph and kept
// across stops, so a new graph is what discards them. Tick executes the root task and turns its
// end into a stop request, and an exception from a hook caught here leaves the tree Stopped.
// Variables belong to the tree, and Rebind must follow any replacement so that task fields point
// at the current objects.
std::vector<BehaviorTree*>& Live() {
    // Being local to the function, the list is built on first use, so even a tree constructed
    // during static initialization can register.
    static std::vector<BehaviorTree*> trees;
    return trees;
}

// Requests made meanwhile wait for the outermost piece of work; nested work (a stop run
// by the pending outcome of a tick) leaves them to the loop already applying them.
struct Busy {
    explicit Busy(int& depth) : depth_(depth) { ++depth_; }
    // Runs during unwinding too, so a throwing hook cannot leave the tree busy for good.
    ~Busy() { --depth_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    int& depth_;
};

}  // namespace

const char* TreeStateName(TreeState state) {
    switch (state) {
        case TreeState::Stopped:
            return "Stopped";
        case TreeState::Running:
            return "Running";
        case TreeState::Paused:
            return "Paused";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

BehaviorTree::BehaviorTree() { Live().push_back(this); }

BehaviorTree::~BehaviorTree() {
    // The tasks are members of the tree, so freeing it from one of their hooks would destroy the
    // object whose code is still running.
    SR_ASSERT(busy_ == 0, "a behaviour tree was freed while it was running its tasks");
    std::erase(Live(), this);
}

const std::vector<BehaviorTree*>& BehaviorTree::All() { return Live(); }

// --- graph ----------------------------------------------------------------------------

void BehaviorTree::SetGraph(std::shared_ptr<const TreeGraphAsset> graph) {
    // Only the newest graph is kept: two calls during one tick apply the second alone. State
    // requests already waiting are left as they are.
    if (busy_) {
        pending_.any = true;
        pending_.graph = true;
        pending_.newGraph = std::move(graph);
        return;
    }
    // Setting the graph the tree already has is no restart; tasks, variables and state stay as
    // they are.
    if (graph == graph_) return;
    graph_ = std::move(graph);
    graphName_ = graph_ ? graph_->loadPath() : std::string();
    ApplyGraphNow();
    ApplyPending();
}

bool BehaviorTree::SetGraphByName(const std::string& name) {
    if (name.empty()) {
        SetGraph(nullptr);
        return true;
    }
    auto graph = TreeGraphs::Find(name);
    if (!graph) {
        Log::Error(Describe() + ": no graph named \"" + name + "\"; the tree keeps its graph");
        return false;
    }
    SetGraph(std::move(graph));
    graphName_ = name;
    return true;
}

void BehaviorTree::ApplyGraphNow() {
    // Read before StopNow, which overwrites the state, so that the last step can tell a running
    // tree from a paused one.
    const TreeState was = state_;
    // Stopping comes before the clearing, because the end hooks need their tasks and variables
    // alive.
    if (state_ != TreeState::Stopped) StopNow();
    tasks_.clear();
    // These are raw pointers to fields of the tasks just destroyed, so the two lists must be
    // cleared together.
    bound_.clear();
    builtFrom_ = nullptr;
    lastResult_ = TaskStatus::Inactive;
    compiled_ = graph_ ? TreeGraphs::Compile(graph_) : nullptr;
    // A refused graph leaves the tree with no variables. Otherwise it gets clones, so that one
    // tree's writes never reach the start values shared through the compiled graph.
    variables_.clear();
    if (compiled_ && compiled_->ok())
        for (const auto& v : compiled_->variables()) variables_.push_back(v->Clone());
    if (was == TreeState::Running) EnableNow();
}

bool BehaviorTree::EnsureBuilt() {
    if (!compiled_ || !compiled_->ok()) return false;
    // A restart on the same graph reuses the tasks, so OnAwake is not called again for them.
    if (builtFrom_ == compiled_.get() && !tasks_.empty()) return true;
    bound_.clear();
    auto built = GraphBuilder::Build(*compiled_, this, bound_);
    if (!built) {
        // Only a registry changed under a read graph gets here; the graph was checked.
        Log::Error(Describe() + ": " + built.error());
        bound_.clear();
        return false;
    }
    tasks_ = std::move(built).value();
    builtFrom_ = compiled_.get();
    // Fields are attached before OnAwake, so the hooks already see this tree's variables.
    Rebind();
    // OnAwake runs inside a loop over tasks_. Being busy makes a hook's SetGraph wait instead of
    // emptying that list under the loop.
    Busy busy(busy_);
    try {
        for (auto& task : tasks_) task->OnAwake();
    } catch (...) {
        ReportException("setting up its tasks");
        return false;
    }
    return true;
}

// --- states ---------------------------------------------------------------------------

void BehaviorTree::EnableTree() { Ask(Request::Enable); }
void BehaviorTree::DisableTree() { Ask(Request::Disable); }
void BehaviorTree::PauseTree() { Ask(Request::Pause); }
void BehaviorTree::StopTree() { Ask(Request::Stop); }

void BehaviorTree::Ask(Request request) {
    if (!busy_) {
        switch (request) {
            case Request::Enable:
                EnableNow();
                break;
            case Request::Disable:
                if (state_ == TreeState::Running && pauseWhenDisabled_)
                    PauseNow();
                else
                    StopNow();
                break;
            case Request::Pause:
                PauseNow();
                break;
            case Request::Stop:
                StopNow();
                break;
        }
        // Hooks run by the change above may have left requests of their own, which are carried out
        // before the caller gets control back.
        ApplyPending();
        return;
    }
    // The first state request starts from the present state, and later ones are folded onto the
    // target as if each had already happened. A graph may be waiting already, hence the separate
    // test of requests.
    if (!pending_.any || !pending_.requests) {
        pending_.any = true;
        pending_.requests = true;
        pending_.target = state_;
        pending_.stop = false;
    }
    TreeState& t = pending_.target;
    switch (request) {
        // An earlier stop flag is kept: Stop then Enable on a running tree gives target Running
        // with stop set, so it restarts from the first task. Without the flag EnableNow would find
        // it Running and do nothing.
        case Request::Enable:
            t = TreeState::Running;
            break;
        case Request::Disable:
            // The flag as it is now: a task sets it and disables in one breath.
            if (t == TreeState::Running && pauseWhenDisabled_)
                t = TreeState::Paused;
            else if (t != TreeState::Stopped)
                t = TreeState::Stopped, pending_.stop = true;
            break;
        case Request::Pause:
            // A pause affects only a tree that would be running by then, so Stop followed by Pause
            // stays Stopped.
            if (t == TreeState::Running) t = TreeState::Paused;
            break;
        case Request::Stop:
            t = TreeState::Stopped;
            pending_.stop = true;
            break;
    }
}

void BehaviorTree::ApplyPending() {
    // Requests can be applied only at depth zero, and a call from within the loop below leaves its
    // work to the next round.
    if (busy_ || applying_) return;
    applying_ = true;
    for (int round = 0; pending_.any && round < kMaxPendingRounds; ++round) {
        // Taken out and reset before anything is applied, so requests from hooks run in this round
        // collect in a fresh pending_ for the next one.
        Pending p = std::move(pending_);
        pending_ = Pending{};
        // The graph goes in before the state requests, so a start asked for in the same batch runs
        // on the new graph.
        if (p.graph && p.newGraph != graph_) {
            graph_ = std::move(p.newGraph);
            graphName_ = graph_ ? graph_->loadPath() : std::string();
            ApplyGraphNow();
        }
        if (!p.requests) continue;
        if (p.stop) StopNow();
        switch (p.target) {
            case TreeState::Running:
                EnableNow();
                break;
            case TreeState::Paused:
                // Stop, Enable, Pause in one batch arrives here Stopped. PauseNow ignores a
                // stopped tree, so it must be started first; it then waits paused before its root
                // has run.
                if (state_ == TreeState::Stopped) EnableNow();
                PauseNow();
                break;
            case TreeState::Stopped:
                StopNow();
                break;
        }
    }
    if (pending_.any) {
        // Tasks that keep answering a change of their tree with another change.
        Log::Error(Describe() + ": still changing its state after " +
                   std::to_string(kMaxPendingRounds) +
                   " rounds of requests made by its own tasks; the rest are dropped");
        pending_ = Pending{};
    }
    applying_ = false;
}

void BehaviorTree::EnableNow() {
    if (state_ == TreeState::Running) return;
    if (state_ == TreeState::Paused) {
        Busy busy(busy_);
        // Set before the hooks run, so a request made in OnPause is folded onto Running rather
        // than the old Paused.
        state_ = TreeState::Running;
        try {
            for (auto& task : tasks_)
                if (task->running()) task->OnPause(false);
        } catch (...) {
            ReportException("resuming");
        }
        return;
    }
    // A start only prepares the tree; the root first executes in the next Tick. When the build
    // fails the state stays Stopped.
    if (!EnsureBuilt()) return;
    state_ = TreeState::Running;
    lastResult_ = TaskStatus::Inactive;
}

void BehaviorTree::PauseNow() {
    if (state_ != TreeState::Running) return;
    Busy busy(busy_);
    // The state changes first, as in EnableNow. Only tasks that are running hear of the pause, and
    // they keep that status, which is how the resume finds them again.
    state_ = TreeState::Paused;
    try {
        for (auto& task : tasks_)
            if (task->running()) task->OnPause(true);
    } catch (...) {
        ReportException("pausing");
    }
}

void BehaviorTree::StopNow() {
    if (state_ == TreeState::Stopped) return;
    Busy busy(busy_);
    // Stopped first: a hook that asks for a change meets the tree it will find afterwards.
    state_ = TreeState::Stopped;
    if (tasks_.empty()) return;
    try {
        Task::Interrupt(*tasks_.front());
    } catch (...) {
        ReportException("stopping");
    }
}

void BehaviorTree::ReportException(const char* during) {
    std::string what = "an exception";
    try {
        // Rethrows the exception being handled to learn its type, so this method may be called
        // only from a catch block; elsewhere a bare throw ends the program.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string line = Describe() + ": a task threw while " + during;
    // Has to come before the statuses are reset below, after which no task would count as running.
    if (Task* t = RunningTask())
        line += " (running node " + std::to_string(t->nodeId()) + " \"" + t->label() + "\")";
    Log::Error(line + ": " + what + "; the tree stops");
    // Whatever the hooks left half done, the tasks start clean next time.
    state_ = TreeState::Stopped;
    // The statuses are written directly, with no OnEnd calls, so no further hook runs while the
    // failure is handled.
    for (auto& task : tasks_) task->status_ = TaskStatus::Inactive;
}

// --- ticking --------------------------------------------------------------------------

void BehaviorTree::Tick() {
    // The busy test makes a Tick called from one of the tree's own hooks do nothing instead of
    // executing the root inside itself.
    if (state_ != TreeState::Running || busy_ || tasks_.empty()) return;
    {
        // The inner block ends this scope before ApplyPending is called, which would otherwise
        // return at once and leave the requests waiting.
        Busy busy(busy_);
        Task& root = *tasks_.front();
        try {
            // A root that is not running is about to start afresh, so there is no running branch
            // to abort.
            if (root.running()) Task::CheckAbortsBelow(root);
            const TaskStatus s = Task::Execute(root);
            ++ticks_;
            // With restartWhenComplete_ nothing is asked, so the tree stays Running and the next
            // Tick executes the root again. Otherwise the stop is folded in last and wins over an
            // enable or pause made by a task during this tick.
            if (s != TaskStatus::Running) {
                lastResult_ = s;
                // After whatever the tasks asked during the tick.
                if (!restartWhenComplete_) Ask(Request::Stop);
            }
        } catch (...) {
            ReportException("ticking");
        }
    }
    ApplyPending();
}

// --- component hooks --------------------------------------------------------------------

void BehaviorTree::Start() {
    if (startWhenEnabled_ && state_ == TreeState::Stopped) EnableTree();
}

void BehaviorTree::OnEnable() {
    // Before Start the start-when-enabled flag may still be set by whoever made the tree.
    if (!HasStarted()) return;
    // A paused tree resumes whatever startWhenEnabled_ says; the flag matters only for a stopped
    // one.
    if (state_ == TreeState::Paused || (startWhenEnabled_ && state_ == TreeState::Stopped))
        EnableTree();
}

void BehaviorTree::OnDisable() {
    if (state_ != TreeState::Stopped) DisableTree();
}

void BehaviorTree::Update() { Tick(); }

// A stop rather than a disable, since pauseWhenDisabled_ could turn a disable into a pause and
// leave the tasks unended.
void BehaviorTree::OnDestroy() { StopTree(); }

// --- tasks ----------------------------------------------------------------------------

Task* BehaviorTree::FindTask(int nodeId) const {
    // Node ids can repeat between the root graph and its sub-trees. A match from the root graph
    // wins wherever it stands; failing that, the first match in tree order is returned.
    const std::string* rootGraph = compiled_ ? &compiled_->name() : nullptr;
    Task* any = nullptr;
    for (const auto& task : tasks_) {
        if (task->nodeId() != nodeId) continue;
        if (rootGraph && task->graphName() == *rootGraph) return task.get();
        if (!any) any = task.get();
    }
    return any;
}

Task* BehaviorTree::RunningTask() const {
    if (tasks_.empty() || !tasks_.front()->running()) return nullptr;
    Task* t = tasks_.front().get();
    for (;;) {
        auto* parent = dynamic_cast<ParentTask*>(t);
        if (!parent) return t;
        Task* next = nullptr;
        // When several children run at once, only the first is followed. A running parent with no
        // running child is itself the answer.
        for (Task* child : parent->children())
            if (child->running()) {
                next = child;
                break;
            }
        if (!next) return t;
        t = next;
    }
}

// --- variables ------------------------------------------------------------------------

std::shared_ptr<SharedVariable> BehaviorTree::GetVariable(std::string_view name) const {
    for (const auto& v : variables_)
        if (v->name() == name) return v;
    return nullptr;
}

void BehaviorTree::SetVariable(std::shared_ptr<SharedVariable> variable) {
    if (!variable) return;
    // The lookup reads the new variable's name, so it must finish before the pointer is moved into
    // the list.
    auto it = std::find_if(variables_.begin(), variables_.end(),
                           [&](const auto& v) { return v->name() == variable->name(); });
    if (it != variables_.end())
        *it = std::move(variable);
    else
        variables_.push_back(std::move(variable));
    // Fields still hold the replaced object until they are attached again.
    Rebind();
}

void BehaviorTree::SetAllVariables(const std::vector<std::shared_ptr<SharedVariable>>& variables) {
    // The copies are complete before variables_ is replaced, so passing the tree's own list is
    // fine. Null entries are dropped.
    std::vector<std::shared_ptr<SharedVariable>> copies;
    copies.reserve(variables.size());
    for (const auto& v : variables)
        if (v) copies.push_back(v->Clone());
    variables_ = std::move(copies);
    Rebind();
}

void BehaviorTree::Rebind() {
    for (SharedField* field : bound_) {
        auto variable = GetVariable(field->variableName());
        if (!variable) {
            // The graph declared it; whoever replaced the variables left it out.
            variable = std::make_shared<SharedVariable>(field->variableName(), field->type());
            // Added to the tree as well, so later fields with the same name find this object and
            // share its value.
            variables_.push_back(variable);
        }
        if (!field->Attach(variable))
            Log::Warning(Describe() + ": variable \"" + variable->name() + "\" is " +
                         VariableTypeName(variable->type()) + ", a task field bound to it wants " +
                         VariableTypeName(field->type()) + "; the field keeps the variable it had");
    }
}

std::string BehaviorTree::Describe() const {
    std::string text = "behaviour tree \"" + treeName_ + "\"";
    text += " on \"" + gameObject().Path() + "\"";
    if (graph_) text += " (graph \"" + graph_->loadPath() + "\")";
    return text;
}

}  // namespace engine::bt
