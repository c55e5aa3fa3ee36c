// The counter's start, its pulse and its button.
#include "game/frontend/ItemGold.h"

#include <string>

#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/battle/Data.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/frontend/AudioControl.h"
#include "game/util/AddLocalScale.h"
#include "game/util/CommonFunction.h"

// Shows the gold total once at the start, publishes the screen point the coins fly to, and swells
// while highlight events arrive. The first event starts the growth and sets isState; each event
// sets the delayed Shrink, which plays the way back. Update compares the screen size each frame
// and takes the point again when it changes.
void ItemGold::OnCreated() {
    // The counter's plate is its button when the template makes it one.
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener(engine::Delegate<>(this, &ItemGold::Btn_AdGold));
}

void ItemGold::OnStart() {
    CommonFunction::SetLabel(m_GoldNum.get(), std::to_string(GetData().GoldShown()));
    RecordTarget();
}

void ItemGold::Update() {
    if (engine::Screen::width() != m_screenW || engine::Screen::height() != m_screenH)
        RecordTarget();
}

void ItemGold::RecordTarget() {
    // The size is noted even without a target, so Update does not call this again until the next
    // resize.
    m_screenW = engine::Screen::width();
    m_screenH = engine::Screen::height();
    if (engine::GameObject* target = m_GoldTransform.get())
        GoldTransform = CommonFunction::GetElementPosition(&target->transform());
}

void ItemGold::RegistEvent() {
    DispathMethod::registerEvent(HighLight, MethodDelgate(this, &ItemGold::OnHighLight));
    DispathMethod::registerEvent(Layer, MethodDelgate(this, &ItemGold::OnLayer));
}

void ItemGold::RemoveEvent() {
    DispathMethod::removeEvent(HighLight, MethodDelgate(this, &ItemGold::OnHighLight));
    DispathMethod::removeEvent(Layer, MethodDelgate(this, &ItemGold::OnLayer));
}

void ItemGold::OnHighLight(const std::any&) {
    // A lone change waits 0.3 seconds, the length of the growth, so that it finishes before the
    // shrink begins; a change on an enlarged counter waits 0.2.
    float shrinkDelay = 0.2f;
    if (!isState) {
        isState = true;
        AddLocalScale::Play(&gameObject(), 1.0f, kBigScale, kScaleSeconds, 0.0f);
        shrinkDelay = kScaleSeconds;
    }
    // One pending shrink: every step of a roll moves it on, so the counter stays large
    // until the roll is over.
    DelayFunction::Static_RunFunctionInfiniteDelay(
        DelayFunction::VoidDelegate(this, &ItemGold::Shrink), &gameObject(), shrinkDelay);
}

void ItemGold::Shrink() {
    if (!isState) return;
    AddLocalScale::Play(&gameObject(), kBigScale, 1.0f, kScaleSeconds, 0.0f);
    // Cleared as the shrink starts, so a change during it begins a new growth.
    isState = false;
}

void ItemGold::OnLayer(const std::any&) {}

void ItemGold::Btn_AdGold() { AudioControl::PlayAudioDic("Button"); }
