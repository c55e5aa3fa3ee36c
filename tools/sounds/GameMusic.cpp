// The menu and battle music, note by note.
#include "tools/sounds/GameMusic.h"

#include <array>

namespace tools {
namespace {

using S = SoundSynth;
using W = SoundSynth::Wave;

// A chord as three notes in semitones from A4, lowest first.
using Chord = std::array<int, 3>;
constexpr Chord kC{-9, -5, -2}, kG{-14, -10, -7}, kAm{-12, -9, -5}, kF{-16, -12, -9};

struct MelodyNote {
    float beat;    // from the start of the bar
    float length;  // in beats
    int note;      // semitones from A4
};

// The menu: 120 beats a minute, ten bars of a bright, easy major loop (20 s). A plucked
// arpeggio, a round bass, a bell melody and a light beat; the last bar leads back to the
// first, so the loop never stops.
void MenuTrack(S& s) {
    const float beat = 0.5f;
    const Chord bars[10] = {kC, kG, kAm, kF, kC, kG, kF, kG, kF, kG};
    const std::vector<std::vector<MelodyNote>> melody = {
        {{0, 1, 7}, {1, 1, 10}, {2, 1, 7}, {3, 1, 3}},
        {{0, 2, 5}, {2, 1, 2}, {3, 1, 5}},
        {{0, 1, 3}, {1, 1, 7}, {2, 2, 12}},
        {{0, 1, 12}, {1, 1, 10}, {2, 2, 8}},
        {{0, 1, 7}, {1, 1, 10}, {2, 1, 15}, {3, 1, 10}},
        {{0, 2, 17}, {2, 1, 14}, {3, 1, 10}},
        {{0, 1, 12}, {1, 1, 8}, {2, 1, 3}, {3, 1, 8}},
        {{0, 2, 10}, {2, 1, 5}, {3, 1, 2}},
        {{0, 1, 12}, {1, 1, 15}, {2, 1, 12}, {3, 1, 8}},
        {{0, 3, 10}, {3, 1, 5}},
    };
    for (int bar = 0; bar < 10; ++bar) {
        const float t0 = bar * 4 * beat;
        const Chord& c = bars[bar];
        // Arpeggio in eighths, an octave up: root, third, fifth, third.
        const int arp[8] = {c[0], c[1], c[2], c[1], c[0] + 12, c[2], c[1], c[2]};
        for (int i = 0; i < 8; ++i) s.Bell(t0 + i * beat / 2, beat * 0.9f, S::Note(arp[i] + 12), 0.16f);
        // Bass on beats 1 and 3, two octaves below the chord's root.
        for (int b : {0, 2}) s.Tone(t0 + b * beat, beat * 1.6f, S::Note(c[0] - 12), S::Note(c[0] - 12), W::Triangle, 0.42f, {0.01f, 0.3f});
        // Beat: a soft kick on 1 and 3, a brush on 2 and 4.
        for (int b : {0, 2}) s.Drum(t0 + b * beat, 0.18f, 120, 50, 0.0f, 0.45f);
        for (int b : {1, 3}) s.Tone(t0 + b * beat, 0.09f, 1, 1, W::Noise, 0.08f, {0.002f, 0.08f});
        for (const MelodyNote& m : melody[bar]) s.Bell(t0 + m.beat * beat, m.length * beat * 1.1f, S::Note(m.note), 0.32f);
    }
    s.Normalise(0.7f);
}

// The battle: 140 beats a minute, twelve bars in A minor (about 20.6 s): driving
// eighth-note bass, a pulsing arpeggio in sixteenths, a full beat, and a lead that enters
// on the second round and climbs on the third.
void BattleTrack(S& s) {
    const float beat = 60.0f / 140.0f;
    const Chord round[4] = {kAm, kF, kC, kG};
    const std::vector<std::vector<MelodyNote>> lead = {
        {{0, 1, 0}, {1, 0.5f, 3}, {1.5f, 0.5f, 7}, {2, 2, 3}},
        {{0, 1, -4}, {1, 1, 0}, {2, 1.5f, 3}, {3.5f, 0.5f, 0}},
        {{0, 1, 3}, {1, 0.5f, 7}, {1.5f, 0.5f, 10}, {2, 2, 7}},
        {{0, 1.5f, 5}, {1.5f, 0.5f, 2}, {2, 2, -2}},
    };
    for (int bar = 0; bar < 12; ++bar) {
        const float t0 = bar * 4 * beat;
        const Chord& c = round[bar % 4];
        const int cycle = bar / 4;
        for (int i = 0; i < 8; ++i)
            s.Tone(t0 + i * beat / 2, beat * 0.45f, S::Note(c[0] - 12), S::Note(c[0] - 12), W::Square, 0.16f, {0.004f, 0.06f});
        const int arp[4] = {c[0], c[1], c[2], c[1]};
        for (int i = 0; i < 16; ++i)
            s.Tone(t0 + i * beat / 4, beat * 0.22f, S::Note(arp[i % 4] + 12), S::Note(arp[i % 4] + 12), W::Triangle, 0.12f,
                   {0.003f, 0.05f});
        for (int b : {0, 2}) s.Drum(t0 + b * beat, 0.2f, 150, 45, 0.1f, 0.6f);
        if (cycle > 0) s.Drum(t0 + 2.5f * beat, 0.16f, 150, 45, 0.1f, 0.4f);
        for (int b : {1, 3}) s.Tone(t0 + b * beat, 0.14f, 1, 1, W::Noise, 0.22f, {0.002f, 0.12f});
        for (int i = 0; i < 8; ++i) s.Tone(t0 + i * beat / 2, 0.03f, 1, 1, W::Noise, i % 2 ? 0.05f : 0.08f, {0.001f, 0.025f});
        if (cycle == 0) continue;
        // The third round plays the lead an octave higher.
        const int up = cycle == 2 ? 12 : 0;
        for (const MelodyNote& m : lead[bar % 4])
            s.Tone(t0 + m.beat * beat, m.length * beat * 0.95f, S::Note(m.note + up), S::Note(m.note + up), W::Saw, 0.2f,
                   {0.01f, 0.08f});
    }
    s.Normalise(0.7f);
}

}  // namespace

std::vector<SoundRecipe> GameMusic::Recipes() {
    return {
        {"Music_Menu", 20.0f, true, &MenuTrack},
        {"Music_Battle", 12 * 4 * 60.0f / 140.0f, true, &BattleTrack},
    };
}

}  // namespace tools
