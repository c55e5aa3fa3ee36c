// PanelFinger2: a tutorial finger overlay (not built yet: there is none to destroy).
#pragma once

#include "game/framework/MyBehaviour.h"

class PanelFinger2 : public MyBehaviour {
  public:
    static void Static_Destory();
};
