// BtFixture: what the behaviour-tree tests share. Test tasks that write what happens to
// them into one trace ("A+" start, "A:S" / "A:F" end, "A:-" interrupted, "A~" paused, "A^"
// resumed, "c?" a conditional answering), switches the test conditionals read, a compact
// way to write graphs (nested nodes turned into the flat JSON of docs/content.md), and a
// fresh headless application, clock, random seed and graph cache per test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/TreeGraphAsset.h"
#include "engine/bt/Action.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/Conditional.h"
#include "engine/bt/Shared.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeGraphs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"

namespace bttest {

using engine::bt::BehaviorTree;
using engine::bt::TaskStatus;
using nlohmann::json;

inline std::vector<std::string>& TraceLines() {
    static std::vector<std::string> lines;
    return lines;
}
inline void Trace(std::string line) { TraceLines().push_back(std::move(line)); }
// The trace since the last call, joined by spaces.
inline std::string TakeTrace() {
    std::string s;
    for (const auto& l : TraceLines()) s += (s.empty() ? "" : " ") + l;
    TraceLines().clear();
    return s;
}

inline std::map<std::string, bool>& Flags() {
    static std::map<std::string, bool> flags;
    return flags;
}

inline const char* Letter(TaskStatus s) {
    switch (s) {
        case TaskStatus::Success:
            return "S";
        case TaskStatus::Failure:
            return "F";
        case TaskStatus::Running:
            return "R";
        case TaskStatus::Inactive:
            return "-";
    }
    return "?";
}

// An action that takes `ticks` ticks per run and then answers the next of `answers`
// (the last one again once they run out; Success without any).
class Probe : public engine::bt::Action {
  public:
    enum class Answer { Success, Failure, Running };
    int ticks = 1;
    std::vector<Answer> answers;
    int runs = 0;
    int updates = 0;

  protected:
    void OnAwake() override { Trace(label() + "*"); }
    void OnStart() override {
        ++runs;
        left_ = ticks;
        Trace(label() + "+");
    }
    TaskStatus OnUpdate() override {
        ++updates;
        if (--left_ > 0) return TaskStatus::Running;
        if (answers.empty()) return TaskStatus::Success;
        const Answer a = answers[std::size_t(std::min<int>(runs, int(answers.size())) - 1)];
        return a == Answer::Success   ? TaskStatus::Success
               : a == Answer::Failure ? TaskStatus::Failure
                                      : TaskStatus::Running;
    }
    void OnEnd() override { Trace(label() + ":" + Letter(status())); }
    void OnPause(bool paused) override { Trace(label() + (paused ? "~" : "^")); }

  private:
    int left_ = 0;
};

// A conditional that answers whether Flags()[flag] is set.
class Flag : public engine::bt::Conditional {
  public:
    std::string flag;

  protected:
    TaskStatus OnUpdate() override {
        Trace(label() + "?");
        return Flags()[flag] ? TaskStatus::Success : TaskStatus::Failure;
    }
};

// An action that adds `step` to `counter` each run (both may be tree variables).
class Count : public engine::bt::Action {
  public:
    engine::bt::Shared<int> counter;
    engine::bt::Shared<int> step{1};

  protected:
    TaskStatus OnUpdate() override {
        counter.Set(counter.Get() + step.Get());
        return TaskStatus::Success;
    }
};

inline void RegisterTestTasks() {
    auto& registry = engine::bt::TaskRegistry::Instance();
    registry.RegisterStock();
    registry.Register<Probe>("Probe")
        .Field("ticks", &Probe::ticks)
        .EnumList("answers", &Probe::answers, {"Success", "Failure", "Running"});
    registry.Register<Flag>("Flag").Field("flag", &Flag::flag).Required();
    registry.Register<Count>("Count").Field("counter", &Count::counter).Field("step", &Count::step);
}

// A node of a graph written as nested values; Flat() numbers the nodes in tree order.
struct Node {
    std::string type;
    std::string name;
    json fields = json::object();
    std::vector<Node> children;
    std::string abort;

    Node& Abort(std::string a) {
        abort = std::move(a);
        return *this;
    }
    Node& Set(const std::string& key, json value) {
        fields[key] = std::move(value);
        return *this;
    }
};

inline void FlattenInto(const Node& n, json& nodes, int& next) {
    json node = {{"id", next++}, {"type", n.type}};
    if (!n.name.empty()) node["name"] = n.name;
    if (!n.fields.empty()) node["fields"] = n.fields;
    if (!n.abort.empty()) node["abort"] = n.abort;
    const std::size_t at = nodes.size();
    nodes.push_back(node);
    json children = json::array();
    for (const Node& c : n.children) {
        children.push_back(next);
        FlattenInto(c, nodes, next);
    }
    if (!children.empty()) nodes[at]["children"] = children;
}

// The graph document of a nested description, with optional declared variables.
inline std::string Flat(const Node& root, json variables = json::array()) {
    json nodes = json::array();
    int next = 1;
    FlattenInto(root, nodes, next);
    json doc = {{"nodes", nodes}};
    if (!variables.empty()) doc["variables"] = variables;
    return doc.dump();
}

inline Node Parent(std::string type, std::vector<Node> children) {
    Node n{std::move(type)};
    n.children = std::move(children);
    return n;
}
inline Node Seq(std::vector<Node> c) { return Parent("Sequence", std::move(c)); }
inline Node Sel(std::vector<Node> c) { return Parent("Selector", std::move(c)); }
inline Node Par(std::vector<Node> c) { return Parent("Parallel", std::move(c)); }
inline Node Inv(Node c) { return Parent("Inverter", {std::move(c)}); }
inline Node UntilS(Node c) { return Parent("UntilSuccess", {std::move(c)}); }
inline Node UntilF(Node c) { return Parent("UntilFailure", {std::move(c)}); }
inline Node Rep(int count, Node c) {
    return Parent("Repeater", {std::move(c)}).Set("count", count);
}
// A probe: `answers` in order ("S", "F" or "R" each), `ticks` per run.
inline Node Act(std::string name, std::string answers = "S", int ticks = 1) {
    Node n{"Probe", std::move(name)};
    json list = json::array();
    for (char c : answers) list.push_back(c == 'S' ? "Success" : c == 'F' ? "Failure" : "Running");
    n.Set("answers", list);
    if (ticks != 1) n.Set("ticks", ticks);
    return n;
}
inline Node Cond(std::string name) {
    Node n{"Flag", name};
    n.Set("flag", name);
    return n;
}
inline Node WaitFor(float seconds) { return Node{"Wait"}.Set("duration", seconds); }

class BtFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Random::Reset();
        engine::bt::TreeGraphs::Reset();
        TraceLines().clear();
        Flags().clear();
        RegisterTestTasks();
        app = std::make_unique<engine::Application>("Test");
    }
    void TearDown() override {
        app.reset();
        engine::bt::TreeGraphs::Reset();
        engine::Time::Reset();
    }

    // A graph from text; fails the test when the text is not a graph document.
    static std::shared_ptr<const engine::TreeGraphAsset> Graph(
        const std::string& text, std::string loadPath = "TreeGraph/Test") {
        auto g = engine::bt::TreeGraphs::FromText(std::move(loadPath), text);
        EXPECT_TRUE(g.has_value()) << g.error();
        return g ? *g : nullptr;
    }

    // A tree on a new object, given the graph (not started).
    BehaviorTree* AddTree(const std::shared_ptr<const engine::TreeGraphAsset>& graph,
                          std::string name = "Main") {
        engine::GameObject* go = app->scene().CreateObject(name + " host");
        auto* tree = go->AddComponent<BehaviorTree>();
        tree->SetTreeName(std::move(name));
        tree->SetGraph(graph);
        return tree;
    }
    BehaviorTree* AddTree(const Node& root, std::string name = "Main") {
        return AddTree(Graph(Flat(root)), std::move(name));
    }

    // Ticks directly (no frame) and returns the root's status after each tick, as letters.
    static std::string TickTimes(BehaviorTree& tree, int ticks) {
        std::string statuses;
        for (int i = 0; i < ticks; ++i) {
            tree.Tick();
            statuses += Letter(tree.tasks().empty() ? TaskStatus::Inactive
                                                    : tree.tasks().front()->status());
        }
        return statuses;
    }

    void Frames(int n = 1, float dt = 1.0f / 60.0f) { app->StepFrames(n, dt); }

    std::unique_ptr<engine::Application> app;
};

}  // namespace bttest
