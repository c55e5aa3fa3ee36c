// ItemRobot: a scripted opponent. It plays one team from the level's script, a timed list
// of link and cut actions, and then hands the team over to the behaviour trees (or, when
// the level says so, leaves it without a controller). Its waits are calls scheduled on its
// own object, so they end with it when the next city clears the last one's leftovers.
#pragma once

#include <memory>

#include "game/battle/RobotInfo.h"
#include "game/framework/MyBehaviour.h"

class ItemRobot : public MyBehaviour {
  public:
    static constexpr float kFinalWait = 2.0f;  // after the last action, before the hand-over

    RobotInfo m_Info;
    int index = 0;  // the next action; only grows

    // A new instance of "ItemRobot" under the soldiers' layer, or nullptr (logged).
    static ItemRobot* Create();

    // Stores the record and schedules the first step.
    void SetInit(const RobotInfo& info);
    // Runs the action at `index` (skipped when its buildings are missing or the same) and
    // schedules the next step; with the script over, hands the team over when allowed.
    void ActionRobot();

  private:
    void TakeOver();
    void ScheduleAction(float seconds);
};
