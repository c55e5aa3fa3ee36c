// ItemObstaclesCubeMouse: the touch area of an obstacle: a touch-down raises
// "ItemObstaclesEventOnClick" with the obstacle's record (the level editor listens).
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/TouchHandler.h"
#include "game/battle/ItemObstacles.h"
#include "game/framework/MyBehaviour.h"

class ItemObstaclesCubeMouse : public MyBehaviour, public engine::ITouchHandler {
  public:
    engine::Ref<ItemObstacles> m_ItemObstacles;

    void OnTouchDown() override;

  protected:
    void OnCreated() override;
};
