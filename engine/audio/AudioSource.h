// AudioSource: plays a clip with a volume and a loop flag. Stops when disabled or
// destroyed. Without a clip, Play does nothing.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void Start() override;
    void OnDisable() override;

private:
    float volume_ = 1.0f;
    int channel_ = -1;
    const void* playingChunk_ = nullptr;
    double nullEnds_ = -1.0;  // null backend: unscaled time the clip ends (inf when looping)
};

}  // namespace engine
