// Conditional: the leaf kind that answers a question with Success or Failure. Besides
// running in turn, a conditional is what conditional aborts re-evaluate on later ticks, so
// its OnUpdate should answer at once (a Running answer counts as no answer there).
#pragma once

#include "engine/bt/Task.h"

namespace engine::bt {

class Conditional : public Task {
  public:
    bool IsGuard() const override { return true; }

  protected:
    TaskStatus EvaluateGuard() override;
};

}  // namespace engine::bt
