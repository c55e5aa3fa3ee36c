// ItemGoldFly: the coin shower that carries won gold into the counter. For now it adds
// the amount to the player's gold at once and goes.
#pragma once

#include "game/framework/MyBehaviour.h"

class ItemGoldFly : public MyBehaviour {
  public:
    int m_gold = 0;
    static ItemGoldFly* Create();
    void SetInit(int gold);
};
