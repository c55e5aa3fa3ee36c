// MyAudioClip: one sound of the sound table: its key, its clip, the channel kind it plays
// on, its volume and its loop flag. AudioType is the channel kind.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

enum class AudioType { Sound = 0, BGM = 1 };

struct MyAudioClip {
    std::string m_key;
    std::shared_ptr<engine::AudioClip> m_clip;
    ::AudioType AudioType = ::AudioType::Sound;
    float m_Volume = 1.0f;
    bool m_loop = false;
    float m_delay = 0.0f;  // carried with the entry, never read
};
