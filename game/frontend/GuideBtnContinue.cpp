// GuideBtnContinue: the hint panel's continue.
#include "game/frontend/GuideBtnContinue.h"

#include "engine/core/Time.h"
#include "game/framework/DispathMethod.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/GuideControl.h"

// Ends a hint: the clock runs again before the event is raised, since the next step may be a panel
// that freezes it anew.
void GuideBtnContinue::Btn_Continue() {
    engine::Time::SetTimeScale(1.0f);
    DispathMethod::dispathNullParamEvent(GuideControl::EventContinue);
    engine::Destroy(&gameObject());
    AudioControl::PlayAudioDic("Button");
}
