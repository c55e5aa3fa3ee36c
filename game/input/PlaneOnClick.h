// PlaneOnClick: the touch area of the ground: a touch-down starts a cutting trail while
// cutting is allowed (Data.isEffectLine, set while a level is played).
#pragma once

#include "engine/input/TouchHandler.h"
#include "game/framework/MyBehaviour.h"

class PlaneOnClick : public MyBehaviour, public engine::ITouchHandler {
  public:
    void OnTouchDown() override;
};
