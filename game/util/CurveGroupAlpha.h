// CurveGroupAlpha: an eased fade of an interface subtree: the object's CanvasGroup alpha
// follows a curve (a group is added when the object has none). Its progress is not reset
// by a play, so a second play after the end finishes at once.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/util/CurveTween.h"

class CurveGroupAlpha : public CurveTween {
  public:
    void Play(const engine::AnimationCurve* curve, float duration);
    engine::CanvasGroup* group() const { return m_group.get(); }

  protected:
    void Apply() override;

  private:
    std::optional<engine::AnimationCurve> m_curve;
    engine::Ref<engine::CanvasGroup> m_group;
    float m_curveValue = 0.0f;
};
