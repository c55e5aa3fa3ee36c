// PanelFinger: a tutorial finger overlay (not built yet: there is none to destroy).
#pragma once

#include "game/framework/MyBehaviour.h"

class PanelFinger : public MyBehaviour {
  public:
    static void Static_Destory();
};
