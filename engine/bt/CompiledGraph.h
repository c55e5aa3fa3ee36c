// CompiledGraph: a behaviour-tree graph as the runtime holds it after reading it once:
// the nodes in tree order (each a registered type, its node facts, its children and its
// fields), the declared variables with their start values, or the reason the graph was
// refused. Every tree that runs the graph shares one; GraphBuilder makes it and builds
// trees' tasks from it.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/bt/SharedVariable.h"
#include "engine/bt/TaskRegistry.h"

namespace engine {
class TreeGraphAsset;
}

namespace engine::bt {

class CompiledGraph {
  public:
    // False for a refused graph: a tree given it does nothing.
    bool ok() const { return error_.empty(); }
    // Why it was refused (names the node and the problem), or "".
    const std::string& error() const { return error_; }
    // The load path of the graph, as log lines name it, and its file.
    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    std::size_t nodeCount() const { return nodes_.size(); }
    // Variables the graph and its sub-trees declare, with their start values; trees get copies.
    const std::vector<std::shared_ptr<SharedVariable>>& variables() const { return variables_; }

    struct Node {
        detail::NodeInfo info;
        std::shared_ptr<const TaskTypeInfo> type;
        AbortType abort = AbortType::None;
        std::vector<int> children;               // indexes into nodes()
        const nlohmann::json* fields = nullptr;  // the node's "fields" object, in a held document
    };
    // Tree order; [0] is the root.
    const std::vector<Node>& nodes() const { return nodes_; }

  private:
    friend class GraphBuilder;
    std::string name_;
    std::string file_;
    std::string error_;
    std::vector<Node> nodes_;
    std::vector<std::shared_ptr<SharedVariable>> variables_;
    // The documents (this graph and its sub-trees) the nodes' fields point into.
    std::vector<std::shared_ptr<const TreeGraphAsset>> sources_;
};

}  // namespace engine::bt
