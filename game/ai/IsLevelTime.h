// IsLevelTime: compares the game time since the city loaded with a number of seconds, so
// a graph can grow bolder as a level goes on.
#pragma once

#include "engine/core/Time.h"
#include "game/ai/MyConditional.h"
#include "game/battle/Data.h"
#include "game/util/CommonFunction.h"

class IsLevelTime : public MyConditional {
  public:
    CompareType Type = CompareType::Greater;
    float m_Value = 0.0f;

  protected:
    engine::bt::TaskStatus OnUpdate() override {
        const bool holds = CommonFunction::HehaviorTreeCompare(Type, engine::Time::time(),
                                                               Data::Instance().LevelTime + m_Value);
        return holds ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Failure;
    }
};
