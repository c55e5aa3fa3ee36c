// 如果建筑物有可连接的线: succeeds while the building has a free link slot.
#pragma once

#include "game/ai/MyConditional.h"

class 如果建筑物有可连接的线 : public MyConditional {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        return BuildingPasses([](const ItemBuilding& building) { return building.info()->IsCanLink(); });
    }
};
