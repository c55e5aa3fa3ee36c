// Decorator: a parent of exactly one child. The default runs the child and reports what
// it reports; the stock decorators invert, repeat or retry it.
#pragma once

#include "engine/bt/ParentTask.h"

namespace engine::bt {

class Decorator : public ParentTask {
  public:
    int MinChildren() const override { return 1; }
    int MaxChildren() const override { return 1; }
    Task& child() const { return *children().front(); }

  protected:
    TaskStatus OnUpdate() override { return Execute(child()); }
};

}  // namespace engine::bt
