// CurveTranslation: a relative eased move: each played axis moves its local coordinate by
// the change of its curve's value since the previous frame, so the object ends displaced
// by the curve's end value while other motions may move it too (a shake, a bounce).
// AccOffsetX and AccOffsetY add up those steps across plays.
#pragma once

#include "game/util/CurveTween.h"

class CurveTranslation : public CurveTween {
  public:
    static constexpr const char* Play = "VibrationScreenPlay";  // kept; nothing raises it

    float offsetX = 0.0f, offsetY = 0.0f;        // the curve values of the previous frame
    float AccOffsetX = 0.0f, AccOffsetY = 0.0f;  // every step taken, across plays

    CurveTranslation() { m_speed = 0.5f; }

    void OnPlay(const engine::AnimationCurve* curveX, const engine::AnimationCurve* curveY,
                float duration);
    void OnPlayX(const engine::AnimationCurve* curveX, float duration);
    void OnPlayY(const engine::AnimationCurve* curveY, float duration);

  protected:
    void Apply() override;
    void OnEnd() override;

  private:
    std::optional<engine::AnimationCurve> m_curveX, m_curveY;
    bool m_playX = false, m_playY = false;
    float m_valueX = 0.0f, m_valueY = 0.0f;
};
