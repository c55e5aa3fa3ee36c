// CurveMove: an eased move started on an existing component: the object's position runs
// from `form` to `to` along a curve (an interface element's pivot on screen, any other
// object's world position); the object is shown on the first frame of the move and, with
// a hide time, hidden that many seconds after the start.
#pragma once

#include <glm/vec3.hpp>

#include "game/util/CurveTween.h"

class CurveMove : public CurveTween {
  public:
    float m_duration = 2.0f;  // kept with the template; the duration comes with OnPlay
    glm::vec3 form{0.0f};
    glm::vec3 to{1.0f};

    void OnPlay(glm::vec3 form, glm::vec3 to, const engine::AnimationCurve* curve, float duration,
                float hideTime = 0.0f);
    float curveValue() const { return m_curveValue; }

  protected:
    void Apply() override;

  private:
    void Hide();

    std::optional<engine::AnimationCurve> m_curve;
    float m_curveValue = 0.0f;
    bool m_showFirstFrame = false;
};
