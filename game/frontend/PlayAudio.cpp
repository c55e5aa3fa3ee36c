// A clip of its own for any object: on click or on show.
#include "game/frontend/PlayAudio.h"

#include "engine/ui/Button.h"
#include "game/framework/DelayFunction.h"
#include "game/frontend/AudioControl.h"

void PlayAudio::OnCreated() {
    if (m_mode != AudioPlayMode::OnClick) return;
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) button = gameObject().AddComponent<engine::Button>();
    button->onClick.AddListener(engine::Delegate<>(this, &PlayAudio::Play));
}

void PlayAudio::OnEnable() {
    if (m_mode == AudioPlayMode::Show) Play();
}

void PlayAudio::Play() {
    if (m_delay <= 0.0f) return PlayNow();
    // Bound to its object, so a sound of an object gone in the meantime is not heard.
    DelayFunction::Static_RunFunctionForSeconds(DelayFunction::VoidDelegate(this, &PlayAudio::PlayNow), &gameObject(),
                                                m_delay);
}

void PlayAudio::PlayNow() {
    if (AudioType == ::AudioType::BGM) AudioControl::PlayBGM(m_clip, m_Volume, m_loop);
    else AudioControl::PlaySound(m_clip, m_Volume, m_loop);
}
