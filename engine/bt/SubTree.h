// SubTree: runs another graph in its place. The graph is named by `graph` and read into
// this tree when the graph holding the sub-tree is read (its variables join the tree's),
// so a sub-tree costs nothing at run time; a sub-tree that names a graph which is being
// read already (itself, or a graph above it) is refused with the graph that holds it.
#pragma once

#include <string>

#include "engine/bt/Decorator.h"

namespace engine::bt {

class SubTree : public Decorator {
  public:
    std::string graph;
};

}  // namespace engine::bt
