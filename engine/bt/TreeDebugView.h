// TreeDebugView: the developer view of running trees. Lines() and Variables() describe a
// tree as the view shows it (a header, the graph as an indented outline with the running
// task marked, the shared variables), so the content is testable without drawing; Draw()
// puts it in a Dear ImGui window through DevGui, DrawAll() lists every live tree and opens
// the ones clicked. Both draw only while DevGui is enabled and in a frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/bt/TaskStatus.h"

namespace engine::bt {

class BehaviorTree;

struct TreeViewLine {
    int depth = 0;  // the task's depth in the tree (the root 0)
    std::string text;
    TaskStatus status = TaskStatus::Inactive;
    bool current = false;  // a running task with no running child: where the tree is now
};

class TreeDebugView {
  public:
    // One line: name, object, graph, state, ticks and last result, or why the graph was refused.
    static std::string Header(const BehaviorTree& tree);
    // One line per task in tree order.
    static std::vector<TreeViewLine> Lines(const BehaviorTree& tree);
    // Name (and type) with the value, per shared variable.
    static std::vector<std::pair<std::string, std::string>> Variables(const BehaviorTree& tree);

    static void Draw(const BehaviorTree& tree, float x = 12.0f, float y = 12.0f);
    static void DrawAll(float x = 12.0f, float y = 12.0f);
};

}  // namespace engine::bt
