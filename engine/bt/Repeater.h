// Repeater: runs its child again each time it ends, `count` times (0: for ever), then
// succeeds. With endOnFailure a failing child ends it with Failure. A new round starts on
// the next tick, so a child that ends at once cannot spin a tick without end.
#pragma once

#include "engine/bt/Decorator.h"

namespace engine::bt {

class Repeater : public Decorator {
  public:
    int count = 0;
    bool endOnFailure = false;

    int rounds() const { return rounds_; }
    std::string Describe() const override;

  protected:
    void OnStart() override { rounds_ = 0; }
    TaskStatus OnUpdate() override;

  private:
    int rounds_ = 0;
};

}  // namespace engine::bt
