// PanelFinger: the tutorial's drag finger: two rings over two buildings and a finger that
// glides from the first to the second every 3 seconds, the rings following the buildings
// on screen. It lives until the capture that ends its step (or the menu) destroys it.
#pragma once

#include "game/frontend/GestureFinger.h"

class PanelFinger : public GestureFinger {
  public:
    static constexpr const char* kTemplate = "PanelFinger";
    static constexpr float kSeconds = 3.0f;

    static inline engine::Ref<engine::GameObject> go;  // the overlay made last

    static PanelFinger* Create();
    void SetInit(ItemBuilding* start, ItemBuilding* end);
    static void Static_Destory() { DestroyShown(go); }

  protected:
    void Place() override;
};
