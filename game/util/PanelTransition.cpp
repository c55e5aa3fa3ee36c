// The shared run of the panel transitions.
#include "game/util/PanelTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/util/CommonFunction.h"
#include "game/util/IgnoreTransition.h"

void PanelTransition::Run(float a, float b, float duration, float startAlpha) {
    if (duration <= 0.0f) duration = 1e-6f;  // ends on its first frame
    m_group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!m_group) m_group = gameObject().AddComponent<engine::CanvasGroup>();
    m_group->alpha = startAlpha;
    m_CurrValue = a;
    m_TargetValue = b;
    m_scaleSpeed = std::fabs(b - a) / duration;
    m_alphaSpeed = (startAlpha < 0.5f ? 1.0f : -1.0f) / duration;
    transform().SetLocalScale(m_baseScale * a);
    m_exempt.clear();
    m_exemptScales.clear();
    for (IgnoreTransition* exempt :
         CommonFunction::GetComponentsInChildren<IgnoreTransition>(&transform())) {
        m_exempt.emplace_back(exempt);
        m_exemptScales.push_back(exempt->transform().localScale());
    }
    m_rising = a < b;
    m_running = true;
    ApplyScale();
}

void PanelTransition::ApplyScale() {
    transform().SetLocalScale(m_baseScale * m_CurrValue);
    if (m_CurrValue == 0.0f) return;
    for (std::size_t i = 0; i < m_exempt.size(); ++i)
        if (IgnoreTransition* exempt = m_exempt[i].get())
            exempt->transform().SetLocalScale(m_exemptScales[i] / m_CurrValue);
}

void PanelTransition::Update() {
    if (!m_running) return;
    const float dt = engine::Time::unscaledDeltaTime();
    engine::CanvasGroup* group = m_group.get();
    if (group) group->alpha = std::clamp(group->alpha + m_alphaSpeed * dt, 0.0f, 1.0f);
    const float step = m_scaleSpeed * dt;
    m_CurrValue += m_rising ? step : -step;
    // Within a sliver of the target counts as there: frame steps summed in floats fall a
    // hair short, which would cost the run a whole frame more than its duration.
    constexpr float kSliver = 1e-5f;
    const bool passed =
        m_rising ? m_CurrValue >= m_TargetValue - kSliver : m_CurrValue <= m_TargetValue + kSliver;
    if (passed) {
        m_CurrValue = m_TargetValue;
        m_running = false;
        // Both end together: the alpha has reached its end too, whatever the frame steps.
        if (group) group->alpha = m_alphaSpeed > 0.0f ? 1.0f : 0.0f;
    }
    ApplyScale();
    if (!m_running) OnFinished();
}
