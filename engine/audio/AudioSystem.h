// AudioSystem: the audio backend. SDL2_mixer when a device opens; otherwise (headless,
// machines without sound) the null backend, chosen with one log line, where sources keep
// their playing state by the clock but make no sound.
#pragma once

#include <string>

namespace engine {

class AudioSystem {
public:
    // Opens the device unless headless. Safe to call again; the first call decides.
    static void Init(bool headless);
    static void Shutdown();
    static bool isNull() { return !mixer_; }
    static bool initialized() { return initialized_; }
    static std::string backendName() { return mixer_ ? "SDL2_mixer" : "null"; }
    // Master volume 0..1 applied to every source.
    static float volume() { return volume_; }
    static void SetVolume(float v);

private:
    static inline bool initialized_ = false;
    static inline bool mixer_ = false;
    static inline float volume_ = 1.0f;
};

}  // namespace engine
