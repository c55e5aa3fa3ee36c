// PanelFinger: the tutorial's drag finger: two rings over two buildings and a finger that
// glides from the first to the second every 3 seconds, the rings following the buildings
// on screen. It lives until the capture that ends its step (or the menu) destroys it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ItemBuilding.h"
#include "game/framework/MyBehaviour.h"
#include "game/util/CurveMove.h"

class PanelFinger : public MyBehaviour {
  public:
    static constexpr const char* kTemplate = "PanelFinger";
    static constexpr float kSeconds = 3.0f;

    engine::Ref<engine::RectTransform> m_start;
    engine::Ref<engine::RectTransform> m_end;
    engine::Ref<CurveMove> m_finger;
    engine::Ref<ItemBuilding> _start;
    engine::Ref<ItemBuilding> _end;
    static inline engine::Ref<engine::GameObject> go;  // the overlay made last

    static PanelFinger* Create();
    void SetInit(ItemBuilding* start, ItemBuilding* end);
    static void Static_Destory();

  private:
    void Place();
    void Loop();
};
