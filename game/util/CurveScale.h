// CurveScale: an eased scale on an existing component: local scale (v, v, 1) with v the
// curve's value at the progress (a pop of an interface element).
#pragma once

#include "game/util/CurveTween.h"

class CurveScale : public CurveTween {
  public:
    void OnPlay(const engine::AnimationCurve* curve, float duration);
    float curveValue() const { return m_curveValue; }

  protected:
    void Apply() override;

  private:
    std::optional<engine::AnimationCurve> m_curve;
    float m_curveValue = 0.0f;
};
