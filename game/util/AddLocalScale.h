// AddLocalScale: a one-shot uniform scale added at run time: after a delay it scales its
// object from one value to another over a time (game time), ends exactly at the second
// value, and removes itself on the frame after.
#pragma once

#include "engine/core/GameObject.h"
#include "game/util/OneShotMotion.h"

class AddLocalScale : public OneShotMotion {
  public:
    float form = 1.0f;
    float to = 2.0f;

    // Adds one to `object` and starts it; none without an object.
    static AddLocalScale* Play(engine::GameObject* object, float form, float to, float time,
                               float delay);
    // After `delay` seconds the scale starts at `form`; a time of 0 or less removes the
    // component at once without scaling.
    void OnPlay(float form, float to, float time, float delay);

    float value() const { return m_value; }

  protected:
    bool OnBegin() override;
    void OnStep(float dt, bool last) override;

  private:
    float m_value = 1.0f;
};
