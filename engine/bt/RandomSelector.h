// RandomSelector: a selector whose order is drawn at each start from engine::Random, so a
// seeded run repeats. Each child's chance to come next is its weight over the weights of
// the children not yet tried; a child of weight 0 never runs. Without weights every child
// weighs 1. Fails when every child that may run failed.
#pragma once

#include <string>
#include <vector>

#include "engine/bt/Composite.h"

namespace engine::bt {

class RandomSelector : public Composite {
  public:
    RandomSelector() : Composite(TaskStatus::Success, TaskStatus::Failure) {}

    std::vector<float> weights;  // one per child, or empty

    std::string CheckSetup() const override;

  protected:
    void OnChildrenSet() override;
    void Arrange() override;

  private:
    std::vector<float> left_;  // weights still in the draw, by child
};

}  // namespace engine::bt
