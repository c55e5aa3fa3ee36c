// ItemLoopPoolTest: the row object of the scroll list's developer scene: shows its row's
// text.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/devtools/LoopPoolTestInfo.h"
#include "game/framework/PoolItemBase.h"

class ItemLoopPoolTest : public PoolItemBase {
  public:
    engine::Ref<engine::Text> m_des;
    LoopPoolTestInfo m_info;

    // `obj` holds a LoopPoolTestInfo; anything else leaves the row as it was.
    void SetInit(const std::any& obj) override;
};
