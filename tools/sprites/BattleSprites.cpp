// The battle's pictures. Sizes are the on-screen sizes in interface reference units
// (1080 across), since labels show their pictures at native size. Pictures that code or
// templates tint are painted white; the others carry their own colours.
#include "tools/sprites/BattleSprites.h"

#include <cmath>

namespace tools {
namespace {

using P = SpritePainter;
using glm::vec2;
using glm::vec4;

const vec4 kWhite{1, 1, 1, 1};
const vec4 kInk{0.12f, 0.14f, 0.20f, 1};     // outlines and pictograms
const vec4 kPlayer{0.20f, 0.48f, 0.92f, 1};  // team 1, as ConfigColor
const vec4 kGold{1.00f, 0.80f, 0.22f, 1};
const vec4 kGoldDark{0.72f, 0.46f, 0.08f, 1};

std::vector<vec2> StarPoints(vec2 centre, float outer, float inner) {
    std::vector<vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = -1.5707963f + float(i) * 3.14159265f / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back(centre + vec2(std::cos(a), std::sin(a)) * r);
    }
    return points;
}

std::vector<SpriteRecipe> BattleRecipes() {
    std::vector<SpriteRecipe> r;
    // The plate of a building label: the score on top, the link slots in a row below it.
    // Dark so the white score and the slots read over any ground or team colour, with a
    // light rim that separates plates that overlap.
    r.push_back({"UI_BuildBadge", 108, 76, [](P& p) {
                     const auto plate = P::RoundedRect({2, 2}, {106, 74}, 22);
                     p.Fill(plate, {0.11f, 0.13f, 0.19f, 0.9f});
                     p.Stroke(P::Offset(plate, -1.5f), 3.0f, {1, 1, 1, 0.85f});
                 }});
    // A link slot: white until the building uses it, then tinted with the team colour.
    r.push_back({"UI_LinkSlot", 24, 24, [](P& p) {
                     p.Fill(P::Circle({12, 12}, 11.0f), kInk);
                     p.Fill(P::Circle({12, 12}, 9.0f), kWhite);
                 }});
    // Building kinds, drawn inside the slots: a soldier, a shield, a sword.
    r.push_back({"UI_TypeNormal", 14, 14, [](P& p) {
                     p.Fill(P::Circle({7, 4.5f}, 2.6f), kInk);
                     p.Fill(P::RoundedRect({3, 8}, {11, 13}, 2.5f), kInk);
                 }});
    r.push_back(
        {"UI_TypeDefense", 14, 14, [](P& p) {
             p.Fill(P::Offset(P::Polygon(
                                  {{2.8f, 2.2f}, {11.2f, 2.2f}, {11.2f, 7}, {7, 12.2f}, {2.8f, 7}}),
                              0.5f),
                    kInk);
         }});
    r.push_back({"UI_TypeAttack", 14, 14, [](P& p) {
                     p.Fill(P::Capsule({4.5f, 9.5f}, {11.5f, 2.5f}, 1.4f), kInk);
                     p.Fill(P::Capsule({2.6f, 7.4f}, {6.6f, 11.4f}, 1.4f), kInk);
                     p.Fill(P::Capsule({2.2f, 11.8f}, {4, 10}, 1.6f), kInk);
                 }});
    // The player's flag beside the score plate of each building the player holds.
    r.push_back({"UI_FlagPlayer", 44, 48, [](P& p) {
                     const auto cloth = P::Polygon({{11, 5}, {40, 13}, {11, 24}});
                     p.Fill(P::Offset(cloth, 2.5f), kWhite);
                     p.Fill(cloth, kPlayer);
                     p.Fill(P::Capsule({9, 4}, {9, 45}, 3.5f), kWhite);
                     p.Fill(P::Capsule({9, 4}, {9, 45}, 2.0f), kInk);
                 }});
    // Double power: a gold bolt.
    r.push_back({"UI_DoublePower", 44, 48, [](P& p) {
                     const auto bolt =
                         P::Polygon({{26, 3}, {9, 27}, {20, 27}, {16, 45}, {35, 19}, {24, 19}});
                     p.Fill(P::Offset(bolt, 2.5f), kInk);
                     p.Fill(bolt, kGold);
                 }});
    // The opening highlight behind each label (shown for the first seconds of a level).
    r.push_back({"UI_Halo", 160, 160, [](P& p) {
                     const auto circle = P::Circle({80, 80}, 56);
                     const P::Shape ring = [circle](vec2 q) { return std::abs(circle(q)) - 5.0f; };
                     p.Glow(ring, 3.0f, 20.0f, {1, 1, 1, 0.75f});
                     p.Fill(ring, {1, 1, 1, 0.9f});
                 }});
    // The strength bar: a frame and one fill shape the team segments share.
    r.push_back({"UI_BarFrame", 980, 60, [](P& p) {
                     const auto frame = P::RoundedRect({2, 2}, {978, 58}, 28);
                     p.Fill(frame, {0.08f, 0.10f, 0.15f, 0.75f});
                     p.Stroke(P::Offset(frame, -1.5f), 3.0f, {1, 1, 1, 0.9f});
                 }});
    r.push_back({"UI_BarFill", 960, 40, [](P& p) {
                     p.Fill(P::RoundedRect({0, 0}, {960, 40}, 20), kWhite);
                 }});
    // Result panels: a card with a thicker lower rim, a ribbon and stars.
    r.push_back({"UI_Panel", 800, 560, [](P& p) {
                     p.Fill(P::RoundedRect({0, 0}, {800, 560}, 48), {0.80f, 0.83f, 0.88f, 1});
                     p.Fill(P::RoundedRect({0, 0}, {800, 548}, 48), kWhite);
                 }});
    r.push_back(
        {"UI_Ribbon", 640, 140, [](P& p) {
             const vec4 tail{0.72f, 0.72f, 0.72f, 1};
             p.Fill(P::Polygon({{4, 40}, {110, 40}, {110, 128}, {4, 128}, {40, 84}}), tail);
             p.Fill(P::Polygon({{636, 40}, {530, 40}, {530, 128}, {636, 128}, {600, 84}}), tail);
             p.Fill(P::RoundedRect({60, 12}, {580, 112}, 14), kWhite);
         }});
    r.push_back({"UI_Star", 100, 100, [](P& p) {
                     const auto star = P::Polygon(StarPoints({50, 53}, 46, 20));
                     p.Fill(P::Offset(star, 2.0f), kGoldDark);
                     p.Fill(P::Offset(star, -2.0f), kGold);
                 }});
    // A star not earned: the same shape, sunk in grey.
    r.push_back({"UI_StarEmpty", 100, 100, [](P& p) {
                     const auto star = P::Polygon(StarPoints({50, 53}, 46, 20));
                     p.Fill(P::Offset(star, 2.0f), {0.58f, 0.60f, 0.66f, 1});
                     p.Fill(P::Offset(star, -2.0f), {0.80f, 0.82f, 0.86f, 1});
                 }});
    // Link arrows: one bold chevron pointing to the top of the picture; the strip repeats
    // it along the link.
    r.push_back(
        {"FX_Chevron", 64, 40, [](P& p) {
             p.Fill(
                 P::Offset(P::Polygon({{32, 5}, {60, 31}, {46, 35}, {32, 22}, {18, 35}, {4, 31}}),
                           1.5f),
                 {1, 1, 1, 0.95f});
         }});
    // Effect particles: a soft round dot.
    r.push_back({"FX_Dot", 32, 32, [](P& p) {
                     p.Glow(P::Circle({16, 16}, 7), 3.0f, 9.0f, kWhite);
                 }});
    return r;
}

}  // namespace

std::vector<SpriteRecipe> BattleSprites::Recipes() { return BattleRecipes(); }

}  // namespace tools
