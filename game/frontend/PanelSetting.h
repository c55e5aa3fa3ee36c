// PanelSetting: a panel of the menu (not built yet: creates nothing).
#pragma once

#include "game/framework/MyBehaviour.h"

class PanelSetting : public MyBehaviour {
  public:
    static PanelSetting* Create();
    void SetInit();
};
