// SDL2_mixer device or the null backend, chosen once.
#include "engine/audio/AudioSystem.h"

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
void AudioSystem::Init(bool headless) {
    if (initialized_) return;
    initialized_ = true;
    if (headless) {
        Log::Info("audio: null backend (headless)");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no device, null backend: ") + SDL_GetError());
        return;
    }
    // The game's clips are 22.05 kHz mono: a device of that format keeps each decoded clip
    // at its file's size (44.1 kHz stereo quadrupled it: 20 MB for the two music loops
    // and the effects).
    if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 1, 512) != 0) {
        Log::Warning(std::string("audio: cannot open the device, null backend: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(32);
    mixer_ = true;
}

void AudioSystem::Shutdown() {
    if (mixer_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    mixer_ = false;
    initialized_ = false;
}

void AudioSystem::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (mixer_) Mix_MasterVolume(static_cast<int>(volume_ * MIX_MAX_VOLUME));
}

}  // namespace engine
