// 如果是机器人队伍: succeeds while a computer team holds the building.
#pragma once

#include "game/ai/MyConditional.h"

class 如果是机器人队伍 : public MyConditional {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        return BuildingPasses([](const ItemBuilding& building) { return building.info()->m_team() >= 2; });
    }
};
