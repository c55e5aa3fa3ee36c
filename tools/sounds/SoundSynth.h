// SoundSynth: a small additive synthesiser for the game's effects and music. Voices are
// written into one mono float buffer at 22050 Hz; everything is deterministic (the noise
// is a fixed linear congruential sequence), so the tool writes the same files every run.
#pragma once

#include <cstdint>
#include <vector>

namespace tools {

// Attack and release in seconds; a note holds its level between them.
struct Envelope {
    float attack = 0.005f;
    float release = 0.1f;
};

class SoundSynth {
  public:
    static constexpr int kRate = 22050;

    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    explicit SoundSynth(float seconds);

    // A tone from `start` for `length` seconds, its pitch gliding from `from` to `to` Hz.
    // Writes past the end are dropped, or folded to the start by Fold().
    void Tone(float start, float length, float from, float to, Wave wave, float gain, Envelope env = Envelope());
    // A tone with a few soft overtones: a bell, a pluck or a plucked bass.
    void Bell(float start, float length, float freq, float gain);
    // A drum: a pitched thump falling from `from` to `to` Hz, with some noise on top.
    void Drum(float start, float length, float from, float to, float noise, float gain);

    // The frequency of a note given as semitones above A4 (440 Hz); negative below.
    static float Note(int semitonesFromA4);

    // For loops: the samples written past the end are added onto the start.
    void Fold();
    // Scales the buffer so its loudest sample stands at `peak` (0..1).
    void Normalise(float peak);
    // 16-bit signed PCM samples, clipped.
    std::vector<std::int16_t> Pcm() const;
    // A complete RIFF WAVE file (PCM, mono, 16 bits, kRate).
    static std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& pcm);

  private:
    float Sample(Wave wave, double phase);
    std::vector<float> buffer_;
    std::vector<float> tail_;  // what falls past the end, for Fold
    std::uint32_t noise_ = 22222;
};

}  // namespace tools
