// AudioControl: the one player of the game's music and sound effects, by key of the sound
// table (AudioSpace). One music channel and a pool of effect channels that grows when all
// are busy and never shrinks; the player's music and sound switches (Data.IsMusic,
// Data.IsSound) silence or restore them through the events "AudioControlBGM" and
// "AudioControlSound". Made from the template "AudioControl" at start-up; lives for the run.
#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class AudioControl : public MyBehaviour {
  public:
    static constexpr const char* BGM = "AudioControlBGM";
    static constexpr const char* Sound = "AudioControlSound";

    // Set in the template: the music channel and the effect channel the pool copies.
    engine::Ref<engine::AudioSource> m_BGMAudioSource;
    engine::Ref<engine::AudioSource> m_SoundAudioSource;
    float m_BGMVolume = 1.0f;    // 1 while music is on, 0 while off
    float m_SoundVolume = 1.0f;  // 1 while sound effects are on, 0 while off
    std::vector<engine::Ref<engine::AudioSource>> m_SoundAudioSources;
    float m_BGMVolumecache = 0.0f;  // the volume the last music was started with

    static inline engine::Ref<AudioControl> instance;

    // The running player, or a new one from the template "AudioControl" (kept across scene
    // changes); null when the template is missing.
    static AudioControl* Create();

    // Plays the sound stored under `key`; a key the table lacks plays nothing. Every key
    // asked for is noted for the automation's record of sounds, heard or not.
    static void PlayAudioDic(std::string_view key);
    // Plays a clip on the music channel; a new music replaces the old one at once.
    static void PlayBGM(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop);
    // Plays a clip on a free effect channel (the last free one of the pool, or a new one).
    static void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop);
    // Plays a clip on the given effect channel.
    static void PlaySound1(engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip, float volume,
                           bool loop);

    // Apply the music or the sound switch of Data; the events' handlers.
    void SetBGM(const std::any& obj = {});
    void SetSound(const std::any& obj = {});

  protected:
    void OnCreated() override;
    void RegistEvent() override;
    void RemoveEvent() override;
};
