/*
 * Builds a list of recipes, each pairing a picture's name and pixel size with a lambda that draws
 * it on the painter it is handed. Nothing is drawn while the list is built. The lambdas share no
 * state beyond their own copy of the white colour, so the recipes can be painted in any order.
 * Coordinates are pixels on the 96 x 96 canvas, with y growing downwards.
 */
#include "tools/sprites/FlowSprites.h"

#include <cmath>

namespace tools {

std::vector<SpriteRecipe> FlowSprites::Recipes() {
    using P = SpritePainter;
    // Captured by value below, so a recipe can still be painted after this function has returned.
    const glm::vec4 white{1, 1, 1, 1};
    std::vector<SpriteRecipe> r;
    r.push_back({"UI_IconPause", 96, 96, [white](P& p) {
                     p.Fill(P::RoundedRect({22, 16}, {40, 80}, 6), white);
                     p.Fill(P::RoundedRect({56, 16}, {74, 80}, 6), white);
                 }});
    r.push_back({"UI_IconPlay", 96, 96, [white](P& p) {
                     p.Fill(P::Offset(P::Polygon({{30, 18}, {78, 48}, {30, 78}}), -2), white);
                 }});
    r.push_back({"UI_IconHome", 96, 96, [white](P& p) {
                     p.Fill(P::Offset(P::Polygon({{48, 12}, {86, 46}, {10, 46}}), -2), white);
                     // The wall starts at 42, above the roof's shrunken base at 44, so no gap
                     // shows. The door cut runs to 86, past the wall's end at 84, which leaves it
                     // open at the bottom.
                     p.Fill(P::Subtract(P::RoundedRect({20, 42}, {76, 84}, 4), P::RoundedRect({40, 58}, {56, 86}, 3)),
                            white);
                 }});
    // A gear: a ring with eight teeth around a hole.
    r.push_back({"UI_IconGear", 96, 96, [white](P& p) {
                     P::Shape gear = P::Circle({48, 48}, 28);
                     for (int i = 0; i < 8; ++i) {
                         const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
                         const glm::vec2 d{std::cos(a), std::sin(a)};
                         // Each tooth starts inside the disc (26 against 28), so the union has no
                         // seam. It reaches 36 + 7 = 43 from the centre, within the canvas's half
                         // width of 48.
                         gear = P::Union(gear, P::Capsule(glm::vec2(48) + d * 26.0f, glm::vec2(48) + d * 36.0f, 7));
                     }
                     p.Fill(P::Subtract(gear, P::Circle({48, 48}, 12)), white);
                 }});
    r.push_back({"UI_IconShirt", 96, 96, [white](P& p) {
                     P::Shape shirt = P::Polygon(
                         {{34, 14}, {62, 14}, {88, 30}, {78, 48}, {70, 44}, {70, 84}, {26, 84}, {26, 44}, {18, 48}, {8, 30}});
                     p.Fill(P::Subtract(P::Offset(shirt, -1), P::Circle({48, 12}, 10)), white);
                 }});
    r.push_back({"UI_IconMap", 96, 96, [white](P& p) {
                     p.Fill(P::Polygon({{10, 22}, {36, 14}, {36, 76}, {10, 84}}), white);
                     p.Fill(P::Polygon({{40, 14}, {58, 22}, {58, 84}, {40, 76}}), {1, 1, 1, 0.8f});
                     p.Fill(P::Polygon({{62, 22}, {86, 14}, {86, 76}, {62, 84}}), white);
                 }});
    // A flag on its pole: the map of the cities won.
    r.push_back({"UI_IconFlag", 96, 96, [white](P& p) {
                     p.Fill(P::RoundedRect({18, 8}, {26, 90}, 3), white);
                     p.Fill(P::Polygon({{26, 10}, {84, 24}, {26, 48}}), white);
                     p.Fill(P::RoundedRect({10, 84}, {40, 92}, 3), white);
                 }});
    // A film camera: the advert's video.
    r.push_back({"UI_IconVideo", 96, 96, [white](P& p) {
                     p.Fill(P::RoundedRect({8, 26}, {64, 72}, 10), white);
                     p.Fill(P::Polygon({{66, 44}, {88, 28}, {88, 70}, {66, 54}}), white);
                 }});
    r.push_back({"UI_IconSpeed", 96, 96, [white](P& p) {
                     p.Fill(P::Offset(P::Polygon({{10, 20}, {48, 48}, {10, 76}}), -2), white);
                     // The same triangle moved 36 right. Unshrunk, the two would overlap between
                     // 46 and 48; the -2 offset parts them.
                     p.Fill(P::Offset(P::Polygon({{46, 20}, {84, 48}, {46, 76}}), -2), white);
                 }});
    return r;
}

}  // namespace tools
