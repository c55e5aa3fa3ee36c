// PanelTransition: what the panel transitions (AniTransition, AniTransitionClose,
// AniTransitionHide) share: a scale factor that runs from one value to another while the
// panel's CanvasGroup fades in or out, both over the same duration of unscaled time, so
// a panel opens and closes while the game is paused (time scale 0) or sped up. Children
// marked IgnoreTransition are scaled against it and keep their size on screen.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/MyBehaviour.h"

class IgnoreTransition;

class PanelTransition : public MyBehaviour {
  public:
    float m_CurrValue = 0.7f;
    float m_TargetValue = 1.0f;
    float m_dur = 0.2f;  // kept with the template; the duration comes with the call

    bool isRunning() const { return m_running; }
    engine::CanvasGroup* group() const { return m_group.get(); }
    glm::vec3 baseScale() const { return m_baseScale; }

  protected:
    // Starts a run from `a` to `b` over `duration` seconds; the alpha starts at
    // `startAlpha` and moves toward the other end (0 or 1) at 1 / duration a second.
    void Run(float a, float b, float duration, float startAlpha);
    // The run is over (scale at its target, alpha at its end).
    virtual void OnFinished() {}
    void Update() override;

    glm::vec3 m_baseScale{1.0f};
    bool m_running = false;

  private:
    void ApplyScale();

    engine::Ref<engine::CanvasGroup> m_group;
    std::vector<engine::Ref<IgnoreTransition>> m_exempt;
    std::vector<glm::vec3> m_exemptScales;
    float m_scaleSpeed = 0.0f;
    float m_alphaSpeed = 0.0f;  // signed: + fading in, - fading out
    bool m_rising = false;
};
