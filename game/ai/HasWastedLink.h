// 是否有打断SB连接: succeeds when one of the building's links feeds a wasted building
// (its own team's, full, passing nothing on), the links 打断SB连接 cuts.
#pragma once

#include "game/ai/CutWastedLinks.h"
#include "game/ai/MyConditional.h"

class 是否有打断SB连接 : public MyConditional {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        return BuildingPasses([](const ItemBuilding& building) {
            for (const auto& ref : building.info()->GetLinkItem())
                if (打断SB连接::IsWasted(building, ref.get())) return true;
            return false;
        });
    }
};
