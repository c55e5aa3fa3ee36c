// The countdown's fill and end.
#include "game/frontend/ImageDaojishi.h"

#include "engine/core/Time.h"
#include "game/util/CommonFunction.h"

void ImageDaojishi::Play(float duration, VoidDelegate callback) {
    m_state = ImageDaojishiState::Running;
    m_StartTime = engine::Time::time();
    m_duration = duration;
    m_FinishFunc = callback;
}

void ImageDaojishi::Stop() {
    m_state = ImageDaojishiState::Idle;
    m_FinishFunc = {};
    CommonFunction::SetFillAmount(m_image.get(), 0.0f);
}

void ImageDaojishi::Update() {
    engine::Image* image = m_image.get();
    if (m_state != ImageDaojishiState::Running || !image) return;
    const float elapsed = engine::Time::time() - m_StartTime;
    image->SetFillAmount(elapsed / m_GetDuration());
    if (elapsed > m_GetDuration()) {
        // Idle before the call, so a callback that plays the countdown again keeps it.
        m_state = ImageDaojishiState::Idle;
        VoidDelegate finish = m_FinishFunc;
        if (finish) finish();
    }
}
