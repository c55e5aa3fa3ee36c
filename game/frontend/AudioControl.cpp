// The audio player: the music channel, the effect pool and the two switches.
#include "game/frontend/AudioControl.h"

#include "game/battle/BattleAutomation.h"
#include "game/battle/Data.h"
#include "game/framework/DispathMethod.h"
#include "game/frontend/AudioSpace.h"
#include "game/resources/LoadManager.h"

AudioControl* AudioControl::Create() {
    // One player for the run: a second start-up step asking again gets the same one.
    if (AudioControl* running = instance.get()) return running;
    engine::GameObject* object = LoadManager::Load("AudioControl");
    return object ? object->GetComponent<AudioControl>() : nullptr;
}

void AudioControl::OnCreated() {
    instance = engine::Ref<AudioControl>(this);
    gameObject().SetDontDestroyOnLoad(true);
    SetBGM();
    SetSound();
}

void AudioControl::RegistEvent() {
    DispathMethod::registerEvent(BGM, MethodDelgate(this, &AudioControl::SetBGM));
    DispathMethod::registerEvent(Sound, MethodDelgate(this, &AudioControl::SetSound));
}

void AudioControl::RemoveEvent() {
    DispathMethod::removeEvent(BGM, MethodDelgate(this, &AudioControl::SetBGM));
    DispathMethod::removeEvent(Sound, MethodDelgate(this, &AudioControl::SetSound));
}

void AudioControl::SetBGM(const std::any&) {
    // The music goes on silently while off, so switching it back on resumes where it is.
    const bool on = Data::Instance().IsMusic();
    m_BGMVolume = on ? 1.0f : 0.0f;
    if (m_BGMAudioSource) m_BGMAudioSource->SetVolume(on ? m_BGMVolumecache : 0.0f);
}

void AudioControl::SetSound(const std::any&) {
    // Only the template follows the switch: effects already playing are short and end as
    // they began.
    m_SoundVolume = Data::Instance().IsSound() ? 1.0f : 0.0f;
    if (m_SoundAudioSource) m_SoundAudioSource->SetVolume(m_SoundVolume);
}

void AudioControl::PlayAudioDic(std::string_view key) {
    BattleAutomation::RecordSound(key);
    const MyAudioClip* entry = AudioSpace::GetAudioByKey(key);
    if (!entry) return;
    if (entry->AudioType == AudioType::BGM) PlayBGM(entry->m_clip, entry->m_Volume, entry->m_loop);
    else PlaySound(entry->m_clip, entry->m_Volume, entry->m_loop);
}

void AudioControl::PlayBGM(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop) {
    AudioControl* self = instance.get();
    if (!self || !self->m_BGMAudioSource) return;
    engine::AudioSource& source = *self->m_BGMAudioSource;
    source.Stop();
    source.clip = clip;
    source.SetVolume(self->m_BGMVolume * volume);
    source.loop = loop;
    source.Play();
    self->m_BGMVolumecache = volume;
}

void AudioControl::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop) {
    AudioControl* self = instance.get();
    if (!self) return;
    engine::AudioSource* chosen = nullptr;
    for (const auto& source : self->m_SoundAudioSources)
        if (source && !source->isPlaying()) chosen = source.get();
    if (!chosen) {
        // The copy takes the template's settings; the pool keeps it for good.
        chosen = self->gameObject().AddComponent<engine::AudioSource>();
        if (const engine::AudioSource* model = self->m_SoundAudioSource.get()) {
            chosen->loop = model->loop;
            chosen->SetVolume(model->volume());
        }
        self->m_SoundAudioSources.emplace_back(chosen);
    }
    PlaySound1(*chosen, clip, volume, loop);
}

void AudioControl::PlaySound1(engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip, float volume,
                              bool loop) {
    const float switchVolume = instance ? instance->m_SoundVolume : 1.0f;
    source.clip = clip;
    source.SetVolume(switchVolume * volume);
    source.loop = loop;
    source.Play();
}
