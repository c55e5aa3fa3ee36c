// AudioClip: a sound from a WAV or OGG file. The file is decoded when the mixer is open;
// on the null backend only its length is known (WAV), which is how long it "plays".
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    // nullptr when the file cannot be read (logged once per path).
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    const std::string& path() const { return path_; }
    // Seconds; 0 when unknown.
    float length() const { return length_; }
    // Mix_Chunk* once decoded, or nullptr.
    void* chunk();

private:
    AudioClip() = default;
    std::string path_;
    float length_ = 0.0f;
    void* chunk_ = nullptr;
    bool decodeTried_ = false;
};

}  // namespace engine
