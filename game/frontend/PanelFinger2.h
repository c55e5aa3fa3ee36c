// PanelFinger2: the tutorial's swipe finger: a finger that sweeps between two rings every
// second, over a caption asking for a cut. The rings lie on either side of a link of the
// player's, across it on screen: the link the step names while the player has
// it, else the player's oldest link; with no link of the player's they stay where the
// template places them. The cut that ends its step (or the menu) destroys it.
#pragma once

#include <utility>

#include "game/frontend/GestureFinger.h"

class PanelFinger2 : public GestureFinger {
  public:
    static constexpr const char* kTemplate = "PanelFinger2";
    static constexpr float kSeconds = 1.0f;
    // How far each ring lies from the link, in units of the 1080-wide window layer.
    static constexpr float kReach = 170.0f;
    // Where along the link the swipe crosses it, from its lower end on screen.
    static constexpr float kAlong = 0.6f;

    // _start and _end: the link the step names (source and target), or none.
    static inline engine::Ref<engine::GameObject> go;  // the overlay made last

    static PanelFinger2* Create();
    void SetInit() { StartLoop(kSeconds); }
    // The swipe across the link from `start` to `end` (either may be none).
    void SetInit(ItemBuilding* start, ItemBuilding* end);
    static void Static_Destory() { DestroyShown(go); }
    // The link the rings are placed across now: its source and target, or none.
    std::pair<ItemBuilding*, ItemBuilding*> Shown() const;

  protected:
    void Place() override;
};
