// PanelReload: a panel of the menu (not built yet: creates nothing).
#pragma once

#include "game/framework/MyBehaviour.h"

class PanelReload : public MyBehaviour {
  public:
    static PanelReload* Create();
    void SetInit();
};
