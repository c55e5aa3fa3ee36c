// PanelGold: the gold counter at the top of the screen (not built yet: creates nothing).
#pragma once

#include "game/framework/MyBehaviour.h"

class PanelGold : public MyBehaviour {
  public:
    static PanelGold* Create();
};
