// The start-up loading bar.
#include "game/frontend/PanelLoading.h"

#include "game/framework/MyDebug.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

// Runs the loading bar from a per-frame loop that starts on creation: Step raises the fill, and a
// full bar ends the loop and destroys the screen. The progress event writes the same fill, so Step
// carries on from whatever value it set.
PanelLoading* PanelLoading::Create() {
    return CommonFunction::InstanceTemplate<PanelLoading>("PanelLoading", LayerControl::Loading.get());
}

void PanelLoading::OnCreated() {
    DelayFunction::Static_RunFunctionLoopUpdate2(DelayFunction::VoidDelegate(this, &PanelLoading::Step), &gameObject());
}

void PanelLoading::RegistEvent() {
    DispathMethod::registerEvent(AddProgress, MethodDelgate(this, &PanelLoading::OnEventAddProgress));
    DispathMethod::registerEvent(Finish, MethodDelgate(this, &PanelLoading::OnEventFinish));
}

void PanelLoading::RemoveEvent() {
    DispathMethod::removeEvent(AddProgress, MethodDelgate(this, &PanelLoading::OnEventAddProgress));
    DispathMethod::removeEvent(Finish, MethodDelgate(this, &PanelLoading::OnEventFinish));
}

void PanelLoading::Step() {
    if (!I_Progress) return;
    // After an event sets 0.75, the third step from there fills the bar and closes the screen.
    I_Progress->SetFillAmount(I_Progress->fillAmount() + 0.1f);
    // A tenth added ten times lands a hair under 1 in floats.
    if (I_Progress->fillAmount() >= 1.0f - 1e-4f) {
        DelayFunction::Static_RemoveRunFunctionLoopUpdate(DelayFunction::VoidDelegate(this, &PanelLoading::Step));
        engine::Destroy(&gameObject());
    }
}

void PanelLoading::OnEventAddProgress(const std::any& obj) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing; an int or
    // double is refused too.
    const float* value = std::any_cast<float>(&obj);
    if (!value) {
        MyDebug::LogWarning(std::string(AddProgress) + ": the argument is not a float; the bar stays");
        return;
    }
    if (I_Progress) I_Progress->SetFillAmount(*value);
}

// Finishing does not close the screen; only a full bar in Step does.
void PanelLoading::OnEventFinish(const std::any&) {}
