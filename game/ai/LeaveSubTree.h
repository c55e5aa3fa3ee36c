// 离开子行为树: the end of a sub-tree's work: the parent paused for it resumes, the
// sub-tree's flag drops (so the parent's enter task succeeds) and the sub-tree stops.
#pragma once

#include "game/ai/MyAction.h"

class 离开子行为树 : public MyAction {
  public:
    SubTreeFlag* Running = nullptr;

  protected:
    void OnStart() override;
};
