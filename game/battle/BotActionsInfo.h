// BotActionsInfo: one scripted action of a robot: after `waitTime` seconds, lay (action
// type 0) or cut (any other value) the link between two buildings named by id.
#pragma once

class BotActionsInfo {
  public:
    int actionType = 0;
    float waitTime = 0.0f;
    int fromBuildingID = 0;
    int toBuildingID = 0;
};
