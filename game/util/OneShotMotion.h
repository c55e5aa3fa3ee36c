// OneShotMotion: what the one-shot motions added at run time (AddLocalScale, AddLocalRotate)
// share: a start after a delay in game time, a run of a set duration whose last frame
// lands exactly on the target, and the component's removal on the frame after it ends.
#pragma once

#include "game/framework/MyBehaviour.h"

class OneShotMotion : public MyBehaviour {
  public:
    bool isRunning() const { return m_running; }

  protected:
    // Begins the motion after `delay` seconds of game time, to run `time` seconds.
    void Schedule(float time, float delay);
    // At the begin: puts the start in place (m_duration may be 0 or less); false ends the
    // motion there, without a run.
    virtual bool OnBegin() = 0;
    // Each frame of the run, after the clock moved by `dt`; `last` on the frame that
    // reaches the duration, which must leave the target in place.
    virtual void OnStep(float dt, bool last) = 0;

    void Update() override;

    bool m_running = false;
    bool m_canRemove = false;
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
    float m_speed = 0.0f;

  private:
    void Begin();
};
