// PanelBGSwitch: a panel of the menu (not built yet: creates nothing).
#pragma once

#include "game/framework/MyBehaviour.h"

class PanelBGSwitch : public MyBehaviour {
  public:
    static PanelBGSwitch* Create();
    void SetInit();
};
