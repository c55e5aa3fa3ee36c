// Back and forth between two points.
#include "game/util/CloudMove.h"

#include "game/util/CommonFunction.h"

// Both points are read once at the start, so moving the marker objects later has no effect.
void CloudMove::OnStart() {
    if (const engine::GameObject* start = m_start.get()) m_startPos = start->transform().position();
    if (const engine::GameObject* end = m_end.get()) m_endPos = end->transform().position();
    // A cycle of 8 gives 0.125; a cycle of 0 keeps m_Hz as it was set.
    if (m_cycle != 0.0f) m_Hz = 1.0f / m_cycle;
}

void CloudMove::Update() {
    const float t = isIgnoreTime ? CommonFunction::GetProgressByUnscaledTime(m_Hz)
                                 : CommonFunction::GetProgressByTime(m_Hz);
    transform().SetPosition(CommonFunction::Vector3Lerp(m_startPos, m_endPos, t));
}
