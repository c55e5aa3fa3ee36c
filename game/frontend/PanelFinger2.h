// PanelFinger2: the tutorial's swipe finger: a finger that sweeps across the screen between
// two markers placed in the template, every second, over a caption asking for a cut. The
// cut that ends its step (or the menu) destroys it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/MyBehaviour.h"
#include "game/util/CurveMove.h"

class PanelFinger2 : public MyBehaviour {
  public:
    static constexpr const char* kTemplate = "PanelFinger2";
    static constexpr float kSeconds = 1.0f;

    engine::Ref<engine::RectTransform> m_start;
    engine::Ref<engine::RectTransform> m_end;
    engine::Ref<CurveMove> m_finger;
    static inline engine::Ref<engine::GameObject> go;  // the overlay made last

    static PanelFinger2* Create();
    void SetInit();
    static void Static_Destory();

  private:
    void Loop();
};
