// Sources: playing, stopping and the playing state on either backend.
#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (channel_ >= 0 && !AudioSystem::isNull()) Mix_Volume(channel_, static_cast<int>(volume_ * MIX_MAX_VOLUME));
}

void AudioSource::Play() {
    if (!clip) return;
    // Ends the previous run first, so one source holds at most one channel.
    Stop();
    if (!AudioSystem::initialized()) AudioSystem::Init(false);
    if (AudioSystem::isNull()) {
        nullEnds_ = loop ? std::numeric_limits<double>::infinity() : Time::unscaledTime() + clip->length();
        return;
    }
    auto* c = static_cast<Mix_Chunk*>(clip->chunk());
    if (!c) return;
    // Channel -1 asks for any free one; with none free the result is -1 and the source counts as
    // not playing.
    channel_ = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    playingChunk_ = c;
    if (channel_ >= 0) Mix_Volume(channel_, static_cast<int>(volume_ * MIX_MAX_VOLUME));
}

void AudioSource::Stop() {
    // isPlaying() guards the halt: a finished source's channel may by now carry another source's
    // sound.
    if (isPlaying() && channel_ >= 0 && !AudioSystem::isNull()) Mix_HaltChannel(channel_);
    channel_ = -1;
    playingChunk_ = nullptr;
    nullEnds_ = -1.0;
}

bool AudioSource::isPlaying() const {
    // nullEnds_ is -1 when stopped; a clip of length 0 ends at once, since the clock must be below
    // the end.
    if (AudioSystem::isNull()) return nullEnds_ >= 0.0 && (Time::unscaledTime() < nullEnds_ || nullEnds_ == std::numeric_limits<double>::infinity());
    // A channel is reused once its sound ends; it is ours only while it plays our chunk.
    return channel_ >= 0 && Mix_Playing(channel_) && Mix_GetChunk(channel_) == playingChunk_;
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
