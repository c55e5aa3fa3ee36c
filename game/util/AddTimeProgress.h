// AddTimeProgress: a one-shot progress added at run time: each frame it hands its value
// callback the fraction of its duration that has passed (game or unscaled time, counting
// down instead when reversed), calls its finish callback once the fraction reaches 1, and
// removes itself at once. Without a value callback it removes itself on its first frame.
#pragma once

#include "engine/core/Delegate.h"
#include "game/framework/MyBehaviour.h"
#include "game/framework/MyDelegate.h"

class AddTimeProgress : public MyBehaviour {
  public:
    using FloatDelegate = engine::Delegate<float>;

    FloatDelegate m_value;
    MyDelegate::VoidDelegate m_finish;
    float m_duration = 1.0f;
    bool isReverse = false;
    bool isIgnoreTime = false;

    // Starts now; a duration of 0 or less counts as 1 second.
    void OnPlay(float duration, FloatDelegate value, MyDelegate::VoidDelegate finish,
                bool isReverse = false, bool isIgnoreTime = false);

  protected:
    void Update() override;

  private:
    float Now() const;

    float m_startTime = 0.0f;
    bool m_done = false;
};
