// PanelFinger2: the tutorial's swipe finger: a finger that sweeps between two rings every
// second, over a caption asking for a cut. The rings lie on either side of a link of the
// player's, across it on screen: the link the step names while the player has
// it, else the player's oldest link; with no link of the player's they stay where the
// template places them. The cut that ends its step (or the menu) destroys it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ItemBuilding.h"
#include "game/framework/MyBehaviour.h"
#include "game/util/CurveMove.h"

class PanelFinger2 : public MyBehaviour {
  public:
    static constexpr const char* kTemplate = "PanelFinger2";
    static constexpr float kSeconds = 1.0f;
    // How far each ring lies from the link, in units of the 1080-wide window layer.
    static constexpr float kReach = 170.0f;
    // Where along the link the swipe crosses it, from its lower end on screen.
    static constexpr float kAlong = 0.6f;

    engine::Ref<engine::RectTransform> m_start;
    engine::Ref<engine::RectTransform> m_end;
    engine::Ref<CurveMove> m_finger;
    // The link the step names (source and target), or none.
    engine::Ref<ItemBuilding> _start;
    engine::Ref<ItemBuilding> _end;
    static inline engine::Ref<engine::GameObject> go;  // the overlay made last

    static PanelFinger2* Create();
    void SetInit();
    // The swipe across the link from `start` to `end` (either may be none).
    void SetInit(ItemBuilding* start, ItemBuilding* end);
    static void Static_Destory();
    // The link the rings are placed across now: its source and target, or none.
    std::pair<ItemBuilding*, ItemBuilding*> Shown() const;

  private:
    void Place();
    void Loop();
};
