// Wait: runs for a time of game time, then succeeds: `duration` seconds, or with
// randomWait a time drawn from engine::Random between randomWaitMin and randomWaitMax at
// each start. Game time stands still at time scale 0 and runs double at 2; while the tree
// is paused the time left is kept, so a resumed wait goes on where it stopped.
#pragma once

#include <string>

#include "engine/bt/Action.h"

namespace engine::bt {

class Wait : public Action {
  public:
    float duration = 1.0f;
    bool randomWait = false;
    float randomWaitMin = 1.0f;
    float randomWaitMax = 1.0f;

    // Game seconds this run waits in all, and how many are left.
    double waitTime() const { return length_; }
    double timeLeft() const;

    std::string CheckSetup() const override;
    std::string Describe() const override;

  protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnPause(bool paused) override;

  private:
    double length_ = 0.0;
    double endsAt_ = 0.0;
    double leftWhenPaused_ = 0.0;
    bool paused_ = false;
};

}  // namespace engine::bt
