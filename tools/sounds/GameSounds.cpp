// The effects of the sound table, one recipe each.
#include "tools/sounds/GameSounds.h"

namespace tools {

std::vector<SoundRecipe> GameSounds::Recipes() {
    using S = SoundSynth;
    using W = SoundSynth::Wave;
    auto n = &SoundSynth::Note;
    std::vector<SoundRecipe> r;
    // A soft, short click: heard on nearly every button, so it must not tire.
    r.push_back({"Sound_Button", 0.09f, false, [](S& s) {
                     s.Tone(0, 0.07f, 1100, 700, W::Triangle, 0.8f, {0.002f, 0.05f});
                     s.Tone(0, 0.015f, 1, 1, W::Noise, 0.25f, {0.001f, 0.012f});
                     s.Normalise(0.7f);
                 }});
    // Touching a building: a round pop.
    r.push_back({"Sound_BuildingTouch", 0.14f, false, [](S& s) {
                     s.Tone(0, 0.12f, 420, 760, W::Sine, 0.9f, {0.003f, 0.08f});
                     s.Tone(0, 0.08f, 840, 1500, W::Sine, 0.2f, {0.003f, 0.06f});
                     s.Normalise(0.75f);
                 }});
    // A link laid: two rising notes, a small "yes".
    r.push_back({"Sound_LinkMade", 0.26f, false, [n](S& s) {
                     s.Bell(0, 0.12f, n(3), 0.7f);
                     s.Bell(0.08f, 0.18f, n(10), 0.7f);
                     s.Normalise(0.75f);
                 }});
    // A drag let go without a link: a falling, muted note.
    r.push_back({"Sound_LinkAbandoned", 0.2f, false, [](S& s) {
                     s.Tone(0, 0.18f, 520, 300, W::Triangle, 0.8f, {0.004f, 0.12f});
                     s.Normalise(0.6f);
                 }});
    // A building taken by our side: a bright major chime.
    r.push_back({"Sound_BuildingOurs", 0.5f, false, [n](S& s) {
                     s.Bell(0, 0.3f, n(7), 0.6f);
                     s.Bell(0.1f, 0.4f, n(12), 0.6f);
                     s.Bell(0.1f, 0.4f, n(19), 0.25f);
                     s.Normalise(0.8f);
                 }});
    // A building taken by the enemy: two low notes a tritone apart, a warning.
    r.push_back({"Sound_BuildingLost", 0.55f, false, [n](S& s) {
                     s.Tone(0, 0.22f, n(-14), n(-14), W::Square, 0.35f, {0.005f, 0.1f});
                     s.Tone(0.18f, 0.35f, n(-20), n(-20), W::Square, 0.35f, {0.005f, 0.25f});
                     s.Drum(0, 0.2f, 160, 60, 0.2f, 0.6f);
                     s.Normalise(0.75f);
                 }});
    // A score drop: the most frequent sound of a battle, a tiny quiet tick.
    r.push_back({"Sound_ScoreDrop", 0.05f, false, [](S& s) {
                     s.Tone(0, 0.04f, 1800, 1200, W::Sine, 0.6f, {0.001f, 0.035f});
                     s.Tone(0, 0.01f, 1, 1, W::Noise, 0.2f, {0.001f, 0.008f});
                     s.Normalise(0.45f);
                 }});
    // A floor lost: a soft thud of falling stone.
    r.push_back({"Sound_FloorDown", 0.3f, false, [](S& s) {
                     s.Drum(0, 0.28f, 140, 45, 0.5f, 0.9f);
                     s.Normalise(0.75f);
                 }});
    // A link removed: a quick snip.
    r.push_back({"Sound_LinkRemoved", 0.16f, false, [](S& s) {
                     s.Tone(0, 0.05f, 1, 1, W::Noise, 0.6f, {0.001f, 0.04f});
                     s.Tone(0.04f, 0.1f, 900, 400, W::Triangle, 0.6f, {0.002f, 0.08f});
                     s.Normalise(0.6f);
                 }});
    // Two soldiers meeting: a small wooden clack.
    r.push_back({"Sound_SoldiersCollide", 0.08f, false, [](S& s) {
                     s.Drum(0, 0.07f, 600, 300, 0.6f, 0.8f);
                     s.Normalise(0.5f);
                 }});
    // Victory: a rising major arpeggio landing on a held chord.
    r.push_back({"Sound_Victory", 1.6f, false, [n](S& s) {
                     const int line[] = {-9, -5, -2, 3};
                     for (int i = 0; i < 4; ++i) s.Bell(i * 0.12f, 0.3f, n(line[i]), 0.6f);
                     for (int t : {3, 7, 10, 15}) s.Bell(0.5f, 1.1f, n(t), 0.35f);
                     s.Tone(0.5f, 1.0f, n(-21), n(-21), W::Triangle, 0.3f, {0.01f, 0.6f});
                     s.Normalise(0.8f);
                 }});
    // Defeat: a slow falling minor line.
    r.push_back({"Sound_Defeat", 1.5f, false, [n](S& s) {
                     const int line[] = {0, -2, -5, -9};
                     for (int i = 0; i < 4; ++i)
                         s.Tone(i * 0.28f, 0.34f, n(line[i]), n(line[i]), W::Triangle, 0.55f, {0.01f, 0.2f});
                     s.Tone(1.0f, 0.5f, n(-12), n(-13), W::Triangle, 0.3f, {0.01f, 0.4f});
                     s.Normalise(0.75f);
                 }});
    // Gold won: a handful of coins, high chimes falling over each other.
    r.push_back({"Sound_GoldWon", 0.8f, false, [n](S& s) {
                     const int coins[] = {22, 27, 24, 29, 26, 31};
                     for (int i = 0; i < 6; ++i) s.Bell(i * 0.07f, 0.32f, n(coins[i]), 0.45f);
                     s.Normalise(0.7f);
                 }});
    return r;
}

}  // namespace tools
