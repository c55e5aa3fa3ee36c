// 如果是空白队伍: succeeds while nobody holds the building.
#pragma once

#include "game/ai/MyConditional.h"

class 如果是空白队伍 : public MyConditional {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        return BuildingPasses([](const ItemBuilding& building) { return building.info()->m_team() == 0; });
    }
};
