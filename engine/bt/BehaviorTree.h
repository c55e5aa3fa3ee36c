// BehaviorTree: the component that runs a behaviour tree on its scene object. It holds an
// external graph (a TreeGraphAsset, read once and shared by every tree running it), a tree
// name, the tree's shared variables and the tasks built from the graph, and ticks them
// once a frame in its Update while running.
//
// A tree is Stopped, Running or Paused:
//   EnableTree    Stopped -> Running from the first task; Paused -> Running at the task
//                 where it stopped; Running: nothing. Without a graph, or with a graph
//                 that was refused, nothing happens.
//   DisableTree   Running -> Paused with pauseWhenDisabled, else Stopped; Paused -> Stopped
//                 (a second disable ends a pause).
//   PauseTree, StopTree   the two outcomes of DisableTree, asked for directly.
// Stopping ends every running task (their OnEnd runs); pausing keeps them (OnPause).
// The component's enabled switch and its object's activity act the same way: switching it
// off disables the tree; switching it on resumes a paused tree, or, with startWhenEnabled,
// starts a stopped one. startWhenEnabled also starts the tree at the component's Start,
// so a tree made and given a graph in one frame begins in the next.
//
// A request made while the tree itself is busy (a task of this tree asking during its
// tick, or a hook run by a stop or pause) takes effect once that work is done, in the
// order made, so no task is ended or rebuilt under the code running it. For the same
// reason a tree's own tasks destroy its object with Destroy, never DestroyImmediate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/SharedVariable.h"
#include "engine/bt/TaskStatus.h"
#include "engine/core/Component.h"

namespace engine {
class TreeGraphAsset;
}

namespace engine::bt {

class CompiledGraph;
class SharedField;
class Task;

enum class TreeState { Stopped, Running, Paused };
const char* TreeStateName(TreeState state);

class BehaviorTree : public Component {
  public:
    BehaviorTree();
    ~BehaviorTree() override;

    // --- graph and name ----------------------------------------------------------------
    // Gives the tree a graph (null for none). A running tree stops and starts again on the
    // new graph, a paused one stops; the variables become the graph's declared ones.
    void SetGraph(std::shared_ptr<const TreeGraphAsset> graph);
    const std::shared_ptr<const TreeGraphAsset>& graph() const { return graph_; }
    // The same through TreeGraphs::Find. A name it does not know writes one log line and
    // keeps the graph the tree had (false); "" takes the graph away.
    bool SetGraphByName(const std::string& name);
    // The name the graph was given by (its load path when it was given directly), or "".
    const std::string& graphName() const { return graphName_; }
    // The graph as read, or null without a graph; a refused graph reads !ok().
    const std::shared_ptr<const CompiledGraph>& compiledGraph() const { return compiled_; }
    const std::string& treeName() const { return treeName_; }
    void SetTreeName(std::string name) { treeName_ = std::move(name); }

    bool startWhenEnabled() const { return startWhenEnabled_; }
    void SetStartWhenEnabled(bool start) { startWhenEnabled_ = start; }
    bool pauseWhenDisabled() const { return pauseWhenDisabled_; }
    void SetPauseWhenDisabled(bool pause) { pauseWhenDisabled_ = pause; }
    // When the root ends: start again on the next tick (true) or stop (false, the default).
    bool restartWhenComplete() const { return restartWhenComplete_; }
    void SetRestartWhenComplete(bool restart) { restartWhenComplete_ = restart; }

    // --- running ------------------------------------------------------------------------
    void EnableTree();
    void DisableTree();
    void PauseTree();
    void StopTree();
    TreeState state() const { return state_; }
    bool running() const { return state_ == TreeState::Running; }
    bool paused() const { return state_ == TreeState::Paused; }
    // One tick: re-checks conditional aborts, then runs the root. Update calls it each frame
    // while the tree runs and the component is active and enabled; benches and tools may
    // call it directly. A call while the tree ticks already does nothing.
    void Tick();
    // How the last run of the root ended (Inactive while none ended yet), and how many
    // ticks the tree has made.
    TaskStatus lastResult() const { return lastResult_; }
    std::uint64_t tickCount() const { return ticks_; }

    // --- tasks -----------------------------------------------------------------------------
    // The tasks built from the graph, in tree order ([0] the root); empty until the tree
    // first starts with its graph.
    const std::vector<std::unique_ptr<Task>>& tasks() const { return tasks_; }
    // The first task of the graph node with that id (the root graph's ids first), or null.
    Task* FindTask(int nodeId) const;
    // The deepest running task along the first running branch, or null.
    Task* RunningTask() const;

    // --- shared variables --------------------------------------------------------------
    // The variable of that name, or null.
    std::shared_ptr<SharedVariable> GetVariable(std::string_view name) const;
    // Registers a variable under its name, replacing one of the same name; the tree holds
    // this very object, so whoever keeps it reads and writes the tree's value.
    void SetVariable(std::shared_ptr<SharedVariable> variable);
    // Writes a value by name, registering a variable of T when there is none; false when
    // the variable there is of another type (nothing changes).
    template <class T>
    bool SetVariableValue(const std::string& name, T value) {
        if (auto v = GetVariable(name)) return v->Set(std::move(value));
        SetVariable(SharedVariable::Make<T>(name, std::move(value)));
        return true;
    }
    const std::vector<std::shared_ptr<SharedVariable>>& GetAllVariables() const {
        return variables_;
    }
    // Replaces every variable with copies of these (the copies belong to this tree alone).
    void SetAllVariables(const std::vector<std::shared_ptr<SharedVariable>>& variables);

    // Every live tree, in creation order (the developer view lists them).
    static const std::vector<BehaviorTree*>& All();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    enum class Request { Enable, Disable, Pause, Stop };
    void Ask(Request request);
    void EnableNow();
    void PauseNow();
    void StopNow();
    void ApplyGraphNow();
    bool EnsureBuilt();
    void Rebind();
    void ApplyPending();
    void ReportException(const char* during);
    std::string Describe() const;

    std::shared_ptr<const TreeGraphAsset> graph_;
    std::shared_ptr<const CompiledGraph> compiled_;
    std::string graphName_;
    std::string treeName_;
    bool startWhenEnabled_ = false;
    bool pauseWhenDisabled_ = false;
    bool restartWhenComplete_ = false;

    TreeState state_ = TreeState::Stopped;
    TaskStatus lastResult_ = TaskStatus::Inactive;
    std::uint64_t ticks_ = 0;
    std::vector<std::unique_ptr<Task>> tasks_;
    const CompiledGraph* builtFrom_ = nullptr;
    std::vector<SharedField*> bound_;
    std::vector<std::shared_ptr<SharedVariable>> variables_;

    // Work in progress on this tree (a tick, a stop, a pause, a build), and what was
    // asked of it meanwhile.
    static constexpr int kMaxPendingRounds = 16;
    int busy_ = 0;
    bool applying_ = false;
    struct Pending {
        bool any = false;
        bool requests = false;  // state requests (besides a graph) wait
        bool stop = false;      // the requests pass through Stopped
        TreeState target = TreeState::Stopped;
        bool graph = false;  // a new graph waits
        std::shared_ptr<const TreeGraphAsset> newGraph;
    } pending_;
};

}  // namespace engine::bt
