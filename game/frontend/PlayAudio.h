// PlayAudio: lets any scene object play a clip of its own, each time it is shown (mode
// Show) or when it is clicked (mode OnClick: it takes the object's button, adding one when
// there is none). The clip goes through AudioControl, so the player's switches hold.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/framework/MyBehaviour.h"
#include "game/frontend/MyAudioClip.h"

enum class AudioPlayMode { Show = 0, OnClick = 1 };

class PlayAudio : public MyBehaviour {
  public:
    std::shared_ptr<engine::AudioClip> m_clip;
    ::AudioType AudioType = ::AudioType::Sound;
    AudioPlayMode m_mode = AudioPlayMode::OnClick;
    float m_Volume = 1.0f;
    bool m_loop = false;
    float m_delay = 0.0f;  // game seconds between the show or click and the sound

    // Plays the clip after m_delay (at once when it is 0).
    void Play();

  protected:
    void OnCreated() override;
    void OnEnable() override;

  private:
    void PlayNow();
};
