// Clips: file probing, WAV length, decoding on the open device.
#include "engine/audio/AudioClip.h"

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
AudioClip::~AudioClip() {
    // Closing the device does not free the chunks decoded for it, and the asset caches
    // keep clips until after the device closes at the game's end: a chunk is freed with
    // its clip whenever that comes (with the device closed, no channel can be playing it).
    if (chunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

// Opens the file only to prove it readable and to measure it; decoding waits for chunk(). A
// readable file that isn't a WAV still gives a clip, with length 0.
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::ifstream probe(path, std::ios::binary);
    if (!probe) {
        static std::set<std::string> reported;
        if (reported.insert(path).second) Log::Warning("missing audio clip " + path);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->path_ = path;
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.c_str(), &wav, &buffer, &bytes)) {
        // A frame is one sample for each channel: 16-bit stereo takes 4 bytes, so 176400 bytes at
        // 44100 Hz last 1 second.
        const int frameBytes = (SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
        if (frameBytes > 0 && wav.freq > 0) clip->length_ = float(bytes) / float(frameBytes) / float(wav.freq);
        SDL_FreeWAV(buffer);
    }
    return clip;
}

// Decodes on first use and tries once, so a bad file isn't read and logged again at every play.
// The null backend leaves decodeTried_ unset, so a mixer opened later can still decode.
void* AudioClip::chunk() {
    if (!chunk_ && !decodeTried_ && !AudioSystem::isNull()) {
        decodeTried_ = true;
        chunk_ = Mix_LoadWAV(path_.c_str());
        if (!chunk_) Log::Warning("cannot decode audio clip " + path_ + ": " + Mix_GetError());
        else if (length_ == 0.0f) {
            // The chunk is already in the device's format, so the device's spec gives the length.
            int freq = 0, channels = 0;
            Uint16 format = 0;
            if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0)
                length_ = float(static_cast<Mix_Chunk*>(chunk_)->alen) / float((SDL_AUDIO_BITSIZE(format) / 8) * channels) / float(freq);
        }
    }
    return chunk_;
}

}  // namespace engine
