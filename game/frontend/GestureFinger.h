// GestureFinger: what the tutorial's two finger overlays (PanelFinger, the drag, and
// PanelFinger2, the swipe) share: two rings and a finger that glides from the first to
// the second along the configuration's normal curve, again and again, the rings placed
// anew before each glide; and the one overlay of each kind kept in its class's `go`.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ItemBuilding.h"
#include "game/framework/MyBehaviour.h"
#include "game/util/CurveMove.h"

class GestureFinger : public MyBehaviour {
  public:
    engine::Ref<engine::RectTransform> m_start;
    engine::Ref<engine::RectTransform> m_end;
    engine::Ref<CurveMove> m_finger;
    engine::Ref<ItemBuilding> _start;
    engine::Ref<ItemBuilding> _end;

  protected:
    // Every `seconds`, the first at once: the rings placed, then the finger's glide.
    void StartLoop(float seconds);
    // Puts the rings where this gesture shows them.
    virtual void Place() = 0;

    // The overlay recorded in `go` destroyed, if it is still there.
    static void DestroyShown(engine::Ref<engine::GameObject>& go);
    // Records a new overlay in `go`; returns it.
    template <class T>
    static T* Keep(engine::Ref<engine::GameObject>& go, T* panel) {
        if (panel) go = &panel->gameObject();
        return panel;
    }

  private:
    void Loop();
    float m_seconds = 1.0f;
};
