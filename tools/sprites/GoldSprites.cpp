#include "tools/sprites/GoldSprites.h"

namespace tools {

std::vector<SpriteRecipe> GoldSprites::Recipes() {
    using P = SpritePainter;
    std::vector<SpriteRecipe> r;
    // The counter's plate and the shower's amount tag: a deep navy pill in a gold rim,
    // with a faint sheen on its upper half. Painted in its colours (templates leave it
    // white), opaque, so nothing behind it shows through the number.
    r.push_back({"UI_GoldPlate", 380, 120, [](P& p) {
                     p.Fill(P::RoundedRect({2, 4}, {378, 118}, 56), {0.45f, 0.28f, 0.05f, 1});
                     p.Fill(P::RoundedRect({2, 2}, {378, 114}, 56), {0.93f, 0.68f, 0.16f, 1});
                     p.Fill(P::RoundedRect({8, 8}, {372, 108}, 50), {0.13f, 0.16f, 0.25f, 1});
                     p.Fill(P::RoundedRect({22, 14}, {358, 52}, 19), {1, 1, 1, 0.07f});
                 }});
    // The coin at the counter's and the shower's sizes: the shared coin's design,
    // drawn at 128 so it stays sharp at 96 to 128 reference units.
    r.push_back({"UI_CoinLarge", 128, 128, [](P& p) {
                     p.Fill(P::Circle({64, 66}, 61), {0.60f, 0.36f, 0.05f, 1});
                     p.Fill(P::Circle({64, 61}, 59), {0.78f, 0.50f, 0.08f, 1});
                     p.Fill(P::Circle({64, 60}, 54), {1.00f, 0.80f, 0.22f, 1});
                     p.Stroke(P::Circle({64, 60}, 39), 5.0f, {0.86f, 0.58f, 0.10f, 1});
                     p.Fill(P::RoundedRect({54, 34}, {74, 86}, 9), {1.0f, 0.93f, 0.58f, 1});
                     p.Fill(P::Capsule({38, 30}, {30, 44}, 5), {1, 1, 1, 0.55f});
                 }});
    // The toast's plate: a dark pill as wide as the longest message, round at its ends.
    r.push_back({"UI_TipPlate", 880, 128, [](P& p) {
                     p.Fill(P::RoundedRect({2, 6}, {878, 126}, 60), {0.04f, 0.05f, 0.08f, 0.35f});
                     p.Fill(P::RoundedRect({2, 2}, {878, 120}, 59), {0.12f, 0.14f, 0.20f, 0.92f});
                 }});
    return r;
}

}  // namespace tools
