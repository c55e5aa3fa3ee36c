// 如果是玩家队伍: succeeds while the player holds the building.
#pragma once

#include "game/ai/MyConditional.h"

class 如果是玩家队伍 : public MyConditional {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        return BuildingPasses([](const ItemBuilding& building) { return building.info()->m_team() == 1; });
    }
};
