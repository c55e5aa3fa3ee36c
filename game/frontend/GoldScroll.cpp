// The gold roll's step rule: 1 (or -1) per step for amounts below 17, otherwise a
// seventeenth per step with the remainder in the last. The gold is stored before the roll
// starts; the steps only count it into the counter.
#include "game/frontend/GoldScroll.h"

#include <cstdlib>
#include <string>

#include "engine/core/Scene.h"
#include "game/battle/Data.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/LayerControl.h"
#include "game/framework/MyDebug.h"

GoldScroll* GoldScroll::Create() {
    if (engine::Transform* layer = LayerControl::LayerWindowUI.get())
        return layer->gameObject().AddComponent<GoldScroll>();
    // Without the window layer (a start scene not built yet) the counter must still catch
    // up; the roll then takes an object of its own and removes it when done.
    auto* roll = engine::GameObject::Create("GoldScroll")->AddComponent<GoldScroll>();
    roll->m_ownsObject = true;
    return roll;
}

void GoldScroll::SetInit(int value, float delay) {
    m_Title = value;
    if (std::abs(value) < time) {
        m_delta = value > 0 ? 1 : -1;
        m_steps = std::abs(value);
    } else {
        m_delta = value / time;  // truncated toward zero
        m_steps = time;
    }
    m_started = true;
    // Bound to the object the roll lives on: the window layer's, as the design has it.
    DelayFunction::Static_RunFunctionLoopCallBackIndex(
        DelayFunction::IntDelegate(this, &GoldScroll::Step), &gameObject(), m_steps, kStepSeconds,
        delay, DelayFunction::VoidDelegate(this, &GoldScroll::End));
}

void GoldScroll::Step(int i) {
    Data& data = GetData();
    if (i == time - 1) {
        data.ShowHeldGold(m_Title);
        m_Title = 0;
        return;
    }
    data.ShowHeldGold(m_delta);
    m_Title -= m_delta;
    MyDebug::Log("金币" + std::to_string(data.GoldShown()));
}

void GoldScroll::End() {
    // Without a scheduler host the loop ends before its first step; the counter still
    // catches up.
    ShowRest();
    m_finished = true;
    if (m_ownsObject)
        engine::Destroy(&gameObject());
    else
        engine::Destroy(this);
}

void GoldScroll::Destroy() {
    // A roll cut short (its object gone with the scene) shows at once what it has not
    // counted in; the stored gold was final before it began.
    if (!m_finished) ShowRest();
}

void GoldScroll::ShowRest() {
    if (!m_started || m_Title == 0) return;
    GetData().ShowHeldGold(m_Title);
    m_Title = 0;
}
