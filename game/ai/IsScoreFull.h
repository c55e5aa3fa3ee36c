// 是否Max已满: succeeds while the building is at full score.
#pragma once

#include "game/ai/MyConditional.h"

class 是否Max已满 : public MyConditional {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        return BuildingPasses([](const ItemBuilding& building) {
            return building.info()->Score == building.info()->maxScore;
        });
    }
};
