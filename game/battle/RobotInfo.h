// RobotInfo: a scripted opponent carried by the level: the team it plays and its timed
// link and cut actions. The battle keeps the records with the level; the robot itself is
// created through the robot hook (BattleHooks).
#pragma once

#include <vector>

#include "game/battle/BotActionsInfo.h"

class RobotInfo {
  public:
    int team = 0;  // buildings of this team run no behaviour tree while the robot holds it
    float minDecisionMakingTime = 0.0f;  // stored with the level; no rule reads it
    float maxDecisionMakingTime = 0.0f;  // stored with the level; no rule reads it
    bool allowTakeover = false;  // the team passes to the behaviour trees once the script is over
    std::vector<BotActionsInfo> botActions;
};
