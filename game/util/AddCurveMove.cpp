// The one-shot eased move.
#include "game/util/AddCurveMove.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/framework/DelayFunction.h"
#include "game/util/CommonFunction.h"

// Play fills in the component and registers Step as a repeating scheduler entry; Step then
// advances the progress, places the object and, at the end, calls back, unregisters and destroys
// the component.
AddCurveMove* AddCurveMove::Play(engine::GameObject* object, glm::vec3 form, glm::vec3 to,
                                 const engine::AnimationCurve* curve, float duration,
                                 MyDelegate::VoidDelegate callback) {
    if (!object) return nullptr;
    AddCurveMove* move = object->AddComponent<AddCurveMove>();
    move->form = form;
    move->to = to;
    if (curve) move->m_curve = *curve;
    move->FinishCallBack = callback;
    move->m_progress = 0.0f;
    move->m_speed = CommonFunction::DurationToSpeed(duration);
    DelayFunction::Static_RunFunctionLoopUpdate(
        DelayFunction::VoidDelegate(move, &AddCurveMove::Step), object, -1);
    return move;
}

void AddCurveMove::Step() {
    // A component already queued for destruction must neither move the object nor call back a
    // second time.
    if (IsDestroyQueued()) return;
    m_progress += m_speed * engine::Time::deltaTime();
    m_curveValue = CommonFunction::CurveValue(m_curve ? &*m_curve : nullptr, m_progress);
    transform().SetPosition(CommonFunction::Vector3Lerp(form, to, m_curveValue));
    // The test is strict: a progress of exactly 1 runs one more frame before the move finishes.
    if (m_progress > 1.0f) {
        FinishCallBack();
        // Built from the same object and method as in Play, so that it names the entry registered
        // there.
        DelayFunction::Static_RemoveRunFunctionLoopUpdate(
            DelayFunction::VoidDelegate(this, &AddCurveMove::Step));
        engine::Destroy(this);
    }
}
