// The developer view: text built from a tree each frame it is shown (a developer aid, so
// allocation here is fine), drawn through DevGui's outline window.
#include "engine/bt/TreeDebugView.h"

#include <algorithm>

#include "engine/assets/TreeGraphAsset.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/CompiledGraph.h"
#include "engine/bt/ParentTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/DevGui.h"

namespace engine::bt {

namespace {

// Turns a behaviour tree into display text and draws it as outline windows. Header, Lines and
// Variables only read the tree and return plain data, which Draw turns into rows with a tone for
// each line. DrawAll lists the live trees, toggles the clicked one in a static list of open trees,
// then calls Draw for each entry of that list, so the choice lasts from frame to frame.
bool HasRunningChild(const Task& task) {
    const auto* parent = dynamic_cast<const ParentTask*>(&task);
    if (!parent) return false;
    return std::any_of(parent->children().begin(), parent->children().end(),
                       [](const Task* c) { return c->running(); });
}

DevGuiTone ToneOf(const TreeViewLine& line) {
    // Tested before the status, because a current task is also Running: the innermost running task
    // gets Active while its running ancestors get Normal.
    if (line.current) return DevGuiTone::Active;
    switch (line.status) {
        case TaskStatus::Running:
            return DevGuiTone::Normal;
        case TaskStatus::Success:
            return DevGuiTone::Good;
        case TaskStatus::Failure:
            return DevGuiTone::Bad;
        case TaskStatus::Inactive:
            return DevGuiTone::Dim;
    }
    return DevGuiTone::Dim;
}

// A function-local static, so the open trees outlive each DrawAll call. It holds Refs, not raw
// pointers, because a tree can be destroyed while its window is open.
std::vector<Ref<BehaviorTree>>& OpenTrees() {
    static std::vector<Ref<BehaviorTree>> open;
    return open;
}

}  // namespace

std::string TreeDebugView::Header(const BehaviorTree& tree) {
    std::string text = "\"" + tree.treeName() + "\" on " + tree.gameObject().Path();
    if (!tree.graph()) return text + ": no graph";
    text += ", graph " + tree.graphName();
    // A refused graph ends the header with its error, leaving out state and ticks. A tree with no
    // compiled graph yet skips this and still shows them.
    if (tree.compiledGraph() && !tree.compiledGraph()->ok())
        return text + " refused: " + tree.compiledGraph()->error();
    text += std::string(", ") + TreeStateName(tree.state()) + ", tick " +
            std::to_string(tree.tickCount());
    // Inactive here means there is no result to show yet.
    if (tree.lastResult() != TaskStatus::Inactive)
        text += std::string(", last ended ") + TaskStatusName(tree.lastResult());
    return text;
}

std::vector<TreeViewLine> TreeDebugView::Lines(const BehaviorTree& tree) {
    std::vector<TreeViewLine> lines;
    lines.reserve(tree.tasks().size());
    for (const auto& task : tree.tasks()) {
        TreeViewLine line;
        line.depth = task->depth();
        line.status = task->status();
        line.current = task->running() && !HasRunningChild(*task);
        // The parts build up in order: label "Rest" of type "Wait" with node id 4 gives "Rest
        // (Wait) #4 Running: 1.50 of 3.00 s left". The type is left out when it equals the label,
        // and the status when it is Inactive.
        line.text = task->label();
        if (task->label() != task->typeName()) line.text += " (" + task->typeName() + ")";
        line.text += " #" + std::to_string(task->nodeId());
        if (task->status() != TaskStatus::Inactive)
            line.text += std::string(" ") + TaskStatusName(task->status());
        if (std::string more = task->Describe(); !more.empty()) line.text += ": " + more;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::pair<std::string, std::string>> TreeDebugView::Variables(
    const BehaviorTree& tree) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& v : tree.GetAllVariables())
        pairs.emplace_back(v->name() + " (" + VariableTypeName(v->type()) + ")", v->ValueText());
    return pairs;
}

void TreeDebugView::Draw(const BehaviorTree& tree, float x, float y) {
    std::vector<DevGuiRow> rows;
    rows.push_back({0, Header(tree), DevGuiTone::Normal});
    // Depths shift by one so that the root task, at depth 0, sits under the header row.
    for (const auto& line : Lines(tree)) rows.push_back({line.depth + 1, line.text, ToneOf(line)});
    // Dear ImGui hides the text after "##" but counts it in the window's identity, so two trees of
    // the same name get separate windows.
    DevGui::OutlineWindow("Tree " + tree.treeName() + "##tree" + std::to_string(tree.InstanceId()),
                          x, y, rows, Variables(tree));
}

void TreeDebugView::DrawAll(float x, float y) {
    auto& open = OpenTrees();
    // Must come before the drawing loop below, which dereferences each entry without a check.
    std::erase_if(open, [](const Ref<BehaviorTree>& t) { return !t; });
    const auto& all = BehaviorTree::All();
    std::vector<DevGuiRow> rows;
    rows.reserve(all.size());
    for (const BehaviorTree* t : all) {
        const bool isOpen =
            std::any_of(open.begin(), open.end(), [&](const auto& r) { return r.get() == t; });
        rows.push_back(
            {0,
             "\"" + t->treeName() + "\" on " + t->gameObject().Path() + ", " +
                 TreeStateName(t->state()),
             isOpen ? DevGuiTone::Active : (t->running() ? DevGuiTone::Normal : DevGuiTone::Dim)});
    }
    const int clicked = DevGui::OutlineWindow("Behaviour trees##all", x, y, rows, {});
    if (clicked >= 0) {
        // Rows were added one per tree in the order of all, so the clicked row number is also the
        // tree's index.
        BehaviorTree* t = all[std::size_t(clicked)];
        auto it =
            std::find_if(open.begin(), open.end(), [&](const auto& r) { return r.get() == t; });
        if (it == open.end())
            open.emplace_back(t);
        else
            open.erase(it);
    }
    // Windows cascade by 24 in both directions: with x at 12, the first opens at 36 and the second
    // at 60.
    float offset = 24.0f;
    for (const auto& t : open) {
        Draw(*t, x + offset, y + offset);
        offset += 24.0f;
    }
}

}  // namespace engine::bt
