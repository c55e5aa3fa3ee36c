// LoopPoolTest: the scroll list's developer scene: on its first frame it fills its
// LoopPool with 5000 generated rows.
#pragma once

#include "engine/core/Ref.h"
#include "game/frontend/LoopPool.h"

class LoopPoolTest : public MyBehaviour {
  public:
    static constexpr int kRows = 5000;
    engine::Ref<LoopPool> m_loopPool;

  protected:
    void OnStart() override;
};
