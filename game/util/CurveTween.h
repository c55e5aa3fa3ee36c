// CurveTween: what the curve tweens (CurveMove, CurveMoveRandom, CurveScale,
// CurveGroupAlpha, CurveTranslation) share: a progress advanced by speed x game frame
// time through a per-frame entry of the scheduler on the component's own object, the
// entry removed once the progress passes 1. The component stays, so a second play
// restarts it (the entry is not doubled: an equal per-frame entry is kept).
#pragma once

#include <optional>

#include "engine/core/AnimationCurve.h"
#include "game/framework/MyBehaviour.h"

class CurveTween : public MyBehaviour {
  public:
    float progress() const { return m_progress; }
    float speed() const { return m_speed; }
    // Whether the per-frame entry is still registered.
    bool isPlaying() const;
    // One frame: advance, apply, and drop the entry past the end.
    void Tick();

  protected:
    // Sets the speed from a duration (CommonFunction::DurationToSpeed) and registers the
    // per-frame entry; resets the progress unless told not to.
    void BeginPlay(float duration, bool resetProgress = true);
    // Applies the tween at the current progress.
    virtual void Apply() = 0;
    // After the entry is removed (the progress has passed 1).
    virtual void OnEnd() {}
    static const engine::AnimationCurve* Curve(const std::optional<engine::AnimationCurve>& c) {
        return c ? &*c : nullptr;
    }

    float m_progress = 0.0f;
    float m_speed = 1.0f;
};
