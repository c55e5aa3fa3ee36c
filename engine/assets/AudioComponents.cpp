// Field table of the audio source; its clip is an asset named by id.
#include "engine/assets/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void AudioComponents::Register(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property<float>(
            "volume", FieldType::Float, [](const AudioSource& s) { return s.volume(); },
            [](AudioSource& s, const float& v) { s.SetVolume(v); });
}

}  // namespace engine
