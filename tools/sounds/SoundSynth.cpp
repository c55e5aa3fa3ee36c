// Voices, envelopes, the loop fold and the WAV writer.
#include "tools/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace tools {
namespace {
constexpr double kTwoPi = 6.283185307179586;
}

SoundSynth::SoundSynth(float seconds) : buffer_(std::size_t(seconds * kRate + 0.5f), 0.0f) {}

// Twelve semitones double the frequency: 12 gives 880 Hz and -12 gives 220 Hz.
float SoundSynth::Note(int semitones) { return float(440.0 * std::pow(2.0, semitones / 12.0)); }

float SoundSynth::Sample(Wave wave, double phase) {
    // Phase counts cycles, not radians, so only its fraction matters: 2.25 reads the wave a
    // quarter of the way through.
    const double f = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return float(std::sin(kTwoPi * f));
        case Wave::Triangle: return float(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        case Wave::Square: return f < 0.5 ? 0.7f : -0.7f;
        case Wave::Saw: return float(2 * f - 1) * 0.6f;
        case Wave::Noise:
            // Noise ignores the phase. Its state carries over from voice to voice, so reordering
            // noise voices changes the samples.
            noise_ = noise_ * 1103515245u + 12345u;
            return float((noise_ >> 16) & 0x7fff) / 16383.5f - 1.0f;
    }
    return 0;
}

void SoundSynth::Tone(float start, float length, float from, float to, Wave wave, float gain, Envelope env) {
    const long first = long(std::lround(start * kRate));
    const long count = long(std::lround(length * kRate));
    const long size = long(buffer_.size());
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const float t = float(i) / kRate;
        // Runs from 0 to 1, so the last sample lands on `to`; a single-sample tone would otherwise
        // divide by zero.
        const float u = count > 1 ? float(i) / float(count - 1) : 0.0f;
        // An exponential glide sounds even across the octaves it crosses.
        const double freq = from * std::pow(double(to) / from, double(u));
        // Summing the phase step by step keeps the wave continuous while the pitch glides. The
        // glide divides by `from`, so even noise voices pass 1 rather than 0.
        phase += freq / kRate;
        float level = 1.0f;
        if (t < env.attack) level = t / env.attack;
        const float left = length - t;
        // The lower of the two ramps wins, so a note too short for both never jumps. With length
        // 0.07, attack 0.002 and release 0.05, the level holds from 0.002 s to 0.02 s, then falls.
        if (left < env.release) level = std::min(level, std::max(0.0f, left / env.release));
        const float v = Sample(wave, phase) * level * gain;
        const long at = first + i;
        if (at < 0) continue;
        if (at < size) buffer_[std::size_t(at)] += v;
        else {
            // Tail index 0 is the first sample past the end, which is where Fold() lines it up
            // with the buffer's start.
            const std::size_t over = std::size_t(at - size);
            if (over >= tail_.size()) tail_.resize(over + 1, 0.0f);
            tail_[over] += v;
        }
    }
}

void SoundSynth::Bell(float start, float length, float freq, float gain) {
    // Overtones die faster than the fundamental, which is what makes it ring.
    Tone(start, length, freq, freq, Wave::Sine, gain, {0.004f, length * 0.9f});
    Tone(start, length * 0.6f, freq * 2, freq * 2, Wave::Sine, gain * 0.35f, {0.004f, length * 0.55f});
    Tone(start, length * 0.3f, freq * 3, freq * 3, Wave::Sine, gain * 0.15f, {0.002f, length * 0.28f});
}

void SoundSynth::Drum(float start, float length, float from, float to, float noise, float gain) {
    Tone(start, length, from, to, Wave::Sine, gain, {0.002f, length * 0.95f});
    if (noise > 0) Tone(start, length * 0.5f, 1, 1, Wave::Noise, gain * noise, {0.001f, length * 0.48f});
}

void SoundSynth::Fold() {
    // The modulo lets a tail longer than the buffer wrap more than once: with 100 samples, tail
    // sample 130 lands on 30.
    for (std::size_t i = 0; i < tail_.size(); ++i) buffer_[i % buffer_.size()] += tail_[i];
    tail_.clear();
}

void SoundSynth::Normalise(float peak) {
    float loudest = 0;
    for (float v : buffer_) loudest = std::max(loudest, std::abs(v));
    // A silent buffer has no peak to scale from, and dividing by it would fail.
    if (loudest <= 0) return;
    const float k = peak / loudest;
    for (float& v : buffer_) v *= k;
}

std::vector<std::int16_t> SoundSynth::Pcm() const {
    std::vector<std::int16_t> pcm(buffer_.size());
    // Clamping comes before the cast because a louder sample would not fit 16 bits. Full scale is
    // 32767 both ways, so -1 becomes -32767.
    for (std::size_t i = 0; i < buffer_.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(buffer_[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

std::vector<std::uint8_t> SoundSynth::Wav(const std::vector<std::int16_t>& pcm) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + pcm.size() * 2);
    auto u32 = [&](std::uint32_t v) {
        // Shifting out the low byte first gives the little-endian order WAV needs on any host.
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
    };
    const std::uint32_t data = std::uint32_t(pcm.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 100 samples
    // give 200 data bytes and 236 here.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    for (std::int16_t s : pcm) u16(std::uint16_t(s));
    return out;
}

}  // namespace tools
