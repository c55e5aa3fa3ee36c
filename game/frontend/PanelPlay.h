// PanelPlay: the four-page how-to-play panel (built with the screens around the battle).
#pragma once

#include "game/framework/MyBehaviour.h"

class PanelPlay : public MyBehaviour {
  public:
    // Instances the template "PanelPlay" in LayerWindowUI; null when it cannot.
    static PanelPlay* Create();
    void SetInit();
};
