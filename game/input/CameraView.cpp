// The camera's views and glides.
#include "game/input/CameraView.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/battle/Data.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/input/InputHooks.h"
#include "game/resources/config/ConfigOther.h"
#include "game/util/CommonFunction.h"

// Moves the main camera between fixed views in answer to three events. Each handler chooses a
// position, rotation and field of view and passes them to Glide, which records the start and
// target and schedules StartMove once per frame. StartMove advances the shared progress and blends
// all three values from it. LateUpdate watches the window size and corrects the field of view when
// the battle view is at rest. The view is recorded when the glide begins, not when it arrives, so
// isGliding is needed to tell the two apart.
void CameraView::RegistEvent() {
    DispathMethod::registerEvent2(EventGroup, EventMainView,
                                  MethodDelgate(this, &CameraView::OnEventMainView));
    DispathMethod::registerEvent2(EventGroup, EventGameView,
                                  MethodDelgate(this, &CameraView::OnEventGameView));
    DispathMethod::registerEvent2(EventGroup, EventReloadView,
                                  MethodDelgate(this, &CameraView::OnEventReloadView));
}

// Removal is by group name, so an event added to EventGroup needs no line of its own here.
void CameraView::RemoveEvent() { DispathMethod::removeEvent2(EventGroup); }

// The factor 5 / 0.3125 is 16: with a screen value of 1.25 and a field of view of 60, the result
// is 60 + 0.25 * 16 = 64. At exactly 1 nothing is added, so there is no jump at the limit.
float CameraView::ChangeView(float value) {
    const float tall = Data::Instance().screenHegiht;
    if (tall < 1.0f) return value;
    return value + (tall - 1.0f) * 5.0f / 0.3125f;
}

void CameraView::GameViewSet(glm::vec3& pos, glm::vec3& rot, float& fieldOfView) const {
    const Data& data = Data::Instance();
    const ConfigOther* other = ConfigOther::i();
    // Without the config no level counts as listed, and the first set of views is used.
    const bool second = other && std::find(other->m_Camera2.begin(), other->m_Camera2.end(),
                                           data.LevelID) != other->m_Camera2.end();
    const bool map1 = data.isMap1();
    if (second) {
        pos = map1 ? m_GamePos2 : m_MapGamePos2;
        rot = map1 ? m_GameRot2 : m_MapGameRot2;
        fieldOfView = map1 ? m_GameView2 : m_MapGameView2;
    } else {
        pos = map1 ? m_GamePos : m_MapGamePos;
        rot = map1 ? m_GameRot : m_MapGameRot;
        fieldOfView = map1 ? m_GameView : m_MapGameView;
    }
}

void CameraView::OnEventMainView(const std::any&) {
    // The frame count and the step belong together: 60 steps of about 1/60 bring the progress to
    // 1, as do 50 steps of 0.02 for the dress-up view. Change one and the other must follow.
    Glide(m_mainPos, m_mainRot, m_mainView, kGlideFrames, 0.016666668f, View::Main);
}

void CameraView::OnEventGameView(const std::any&) {
    glm::vec3 pos, rot;
    float fieldOfView = 0.0f;
    GameViewSet(pos, rot, fieldOfView);
    Glide(pos, rot, ChangeView(fieldOfView), kGlideFrames, 0.016666668f, View::Game);
}

void CameraView::OnEventReloadView(const std::any&) {
    Glide(m_ReloadPos, m_ReloadRot, m_ReloadView, kReloadGlideFrames, 0.02f, View::Reload);
}

void CameraView::Glide(glm::vec3 pos, glm::vec3 rot, float fieldOfView, int frames, float perFrame,
                       View view) {
    m_startPos = transform().position();
    m_startRot = transform().localEulerAngles();
    const engine::Camera* camera = engine::Camera::main();
    // With no main camera the start equals the target, so the field of view has nothing to blend.
    m_startView = camera ? camera->fieldOfView : fieldOfView;
    m_targetPos = pos;
    m_targetRot = rot;
    m_targetView = fieldOfView;
    m_progress = 0.0f;
    // A glide already under way keeps its remaining frames and goes on from here.
    DelayFunction::Static_RunFunctionLoopUpdate2(
        DelayFunction::VoidDelegate(this, &CameraView::StartMove), &gameObject(), frames);
    detal = perFrame;
    m_view = view;
    if (InputHooks::ShowWaiting) InputHooks::ShowWaiting(1.2f);
}

bool CameraView::isGliding() const {
    // The running loop is looked up by the same object and method that Glide scheduled, so both
    // delegates must stay alike. The cast is there because this method is const and StartMove is
    // not.
    return DelayFunction::Static_IsRunFunctionLoopUpdate(
        DelayFunction::VoidDelegate(const_cast<CameraView*>(this), &CameraView::StartMove));
}

void CameraView::StartMove() {
    // Half way through, at 0.5, a field of view going from 60 to 40 stands at 50.
    m_progress += detal;
    const float k = std::min(m_progress, 1.0f);
    transform().SetPosition(CommonFunction::Vector3Lerp(m_startPos, m_targetPos, k));
    transform().SetLocalEulerAngles(CommonFunction::Vector3Lerp(m_startRot, m_targetRot, k));
    if (engine::Camera* camera = engine::Camera::main())
        camera->fieldOfView = m_startView + m_progress * (m_targetView - m_startView);
}

void CameraView::LateUpdate() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width == m_screenWidth && height == m_screenHeight) return;
    // A stored width of 0 means no size has been seen yet; the first frame only records it.
    const bool first = m_screenWidth == 0;
    m_screenWidth = width;
    m_screenHeight = height;
    if (first) return;  // start-up set the screen facts for this size
    // Must come before ChangeView below, which reads this value.
    Data::Instance().screenHegiht = CommonFunction::ScreenHegiht();
    // The other views use their field of view as given, whatever the screen shape, so a resize
    // changes nothing for them.
    if (m_view != View::Game || isGliding()) return;
    glm::vec3 pos, rot;
    float fieldOfView = 0.0f;
    // Position and rotation do not depend on the window size, so only the field of view is used
    // from this call.
    GameViewSet(pos, rot, fieldOfView);
    m_targetView = ChangeView(fieldOfView);
    if (engine::Camera* camera = engine::Camera::main()) camera->fieldOfView = m_targetView;
}
