#include "tools/sprites/InterfaceSprites.h"

namespace tools {

std::vector<SpriteRecipe> InterfaceSprites::Recipes() {
    using P = SpritePainter;
    std::vector<SpriteRecipe> r;
    // A wide button: a pill with a darker lower lip, so it reads as pressable when tinted.
    r.push_back({"UI_Button", 400, 140, [](P& p) {
                     p.Fill(P::RoundedRect({4, 10}, {396, 136}, 56), {0.62f, 0.64f, 0.70f, 1});
                     p.Fill(P::RoundedRect({4, 4}, {396, 124}, 56), {1, 1, 1, 1});
                     p.Fill(P::RoundedRect({24, 14}, {376, 52}, 20), {1, 1, 1, 0.35f});
                 }});
    // A round icon button, the same lip and shine.
    r.push_back({"UI_ButtonRound", 140, 140, [](P& p) {
                     p.Fill(P::Circle({70, 74}, 64), {0.62f, 0.64f, 0.70f, 1});
                     p.Fill(P::Circle({70, 68}, 64), {1, 1, 1, 1});
                     p.Fill(P::RoundedRect({34, 20}, {106, 44}, 12), {1, 1, 1, 0.35f});
                 }});
    // The gold coin: counter, rewards, prices and the coin shower.
    r.push_back({"UI_Coin", 72, 72, [](P& p) {
                     p.Fill(P::Circle({36, 36}, 34), {0.72f, 0.46f, 0.08f, 1});
                     p.Fill(P::Circle({36, 34}, 31), {1.00f, 0.80f, 0.22f, 1});
                     p.Stroke(P::Circle({36, 34}, 22), 3.0f, {0.86f, 0.60f, 0.10f, 1});
                     p.Fill(P::RoundedRect({30, 20}, {42, 48}, 5), {1.0f, 0.92f, 0.55f, 1});
                 }});
    return r;
}

}  // namespace tools
