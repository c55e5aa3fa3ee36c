// The one-shot turn.
#include "game/util/AddLocalRotate.h"

#include <algorithm>

#include "game/util/CommonFunction.h"

// Turns an object's local angles in three stages: OnPlay stores both triples before scheduling,
// OnBegin applies the first and derives the rate, and OnStep adds to the progress.
void AddLocalRotate::OnPlay(glm::vec3 formValue, glm::vec3 toValue, float time, float delay) {
    form = formValue;
    to = toValue;
    Schedule(time, delay);
}

bool AddLocalRotate::OnBegin() {
    transform().SetLocalEulerAngles(form);
    m_progress = 0.0f;
    if (m_duration <= 0.0f) {
        transform().SetLocalEulerAngles(to);
        return false;
    }
    m_speed = 1.0f / m_duration;
    return true;
}

void AddLocalRotate::OnStep(float dt, bool last) {
    m_progress += m_speed * dt;
    // The last step takes the target itself, so rounding in the summed progress cannot show.
    transform().SetLocalEulerAngles(
        last ? to : CommonFunction::Vector3Lerp(form, to, std::clamp(m_progress, 0.0f, 1.0f)));
}
