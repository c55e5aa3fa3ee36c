// GraphBuilder: reads a graph document into a CompiledGraph, checking all of it once
// (structure, task types, fields, sub-trees, variables), and builds a tree's tasks from a
// compiled graph. The only file of the runtime that sees the full JSON header.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/CompiledGraph.h"
#include "engine/core/Expected.h"

namespace engine::bt {

class BehaviorTree;

class GraphBuilder {
  public:
    // At most this many nodes in a graph with its sub-trees read in, and this many levels.
    static constexpr std::size_t kMaxNodes = 4096;
    static constexpr int kMaxDepth = 64;

    // Reads and checks a graph (sub-trees through TreeGraphs::Find). Never null; a refused
    // graph carries its reason. Uncached: TreeGraphs::Compile caches.
    static std::shared_ptr<const CompiledGraph> Read(
        const std::shared_ptr<const TreeGraphAsset>& graph);

    // The tasks of one tree, in tree order ([0] the root), owned by `owner`, with fields set
    // and children attached; `bound` receives the fields bound to tree variables by name.
    static Expected<std::vector<std::unique_ptr<Task>>> Build(const CompiledGraph& graph,
                                                              BehaviorTree* owner,
                                                              std::vector<SharedField*>& bound);

    // A graph from JSON text (tests, tools); the failure names the load path.
    static Expected<std::shared_ptr<const TreeGraphAsset>> Parse(std::string loadPath,
                                                                 std::string_view text);
};

}  // namespace engine::bt
