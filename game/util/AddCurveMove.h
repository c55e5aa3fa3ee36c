// AddCurveMove: a one-shot eased move added at run time: the object's world position runs
// from one point to another along a curve (progress through CommonFunction::CurveValue),
// driven by a per-frame entry of the scheduler; past the end it calls its finish
// callback and removes its entry and itself.
#pragma once

#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "game/framework/MyBehaviour.h"
#include "game/framework/MyDelegate.h"

class AddCurveMove : public MyBehaviour {
  public:
    MyDelegate::VoidDelegate FinishCallBack;
    glm::vec3 form{0.0f};
    glm::vec3 to{1.0f};

    // Adds one to `object` and starts it; `curve` may be none (linear). None without an
    // object.
    static AddCurveMove* Play(engine::GameObject* object, glm::vec3 form, glm::vec3 to,
                              const engine::AnimationCurve* curve, float duration,
                              MyDelegate::VoidDelegate callback = {});

    float progress() const { return m_progress; }
    // One frame of the move (the scheduler's per-frame entry).
    void Step();

  private:
    std::optional<engine::AnimationCurve> m_curve;
    float m_progress = 0.0f;
    float m_curveValue = 0.0f;
    float m_speed = 1.0f;
};
