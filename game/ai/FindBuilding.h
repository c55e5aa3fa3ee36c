// FindBuilding: chooses a building to link to: the candidates of a colour filter that the
// building may link to, shuffled, then the first pick rule of its list whose pick is worth
// sending soldiers to. The choice waits on the building for 连接.
#pragma once

#include <vector>

#include "game/ai/MyConditional.h"
#include "game/battle/CityFun.h"

class FindBuilding : public MyConditional {
  public:
    BuildingColorCondition 建筑物颜色条件 = BuildingColorCondition::不限;
    std::vector<BuildingCondition2> 建筑物条件列表;

    // Not a full building of the asker's own team, or a full one that passes soldiers on
    // to some building other than the asker.
    static bool Acceptable(const ItemBuilding& building, const ItemBuilding& b);
    // The building's linkable candidates of that filter, shuffled.
    static CityFun::BuildingList Candidates(const ItemBuilding& building, BuildingColorCondition filter);

  protected:
    engine::bt::TaskStatus OnUpdate() override;
};
