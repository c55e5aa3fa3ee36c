// The dress-up and tutorial pictures. Icons are 160 x 160 (rows show them at native size)
// on a round tile of their own colour, so a row reads at a glance; the lock badge, the
// video badge and the finger carry their own colours; pieces that templates tint are white.
#include "tools/sprites/LookSprites.h"

#include <cmath>
#include <string>

namespace tools {
namespace {

using P = SpritePainter;
using glm::vec2;
using glm::vec4;

const vec4 kInk{0.12f, 0.14f, 0.20f, 1};
const vec4 kBlue{0.20f, 0.48f, 0.92f, 1};
const vec4 kBlueDark{0.12f, 0.30f, 0.66f, 1};
const vec4 kSkin{0.98f, 0.80f, 0.64f, 1};
const vec4 kSteel{0.62f, 0.66f, 0.72f, 1};
const vec4 kSteelLight{0.84f, 0.87f, 0.91f, 1};
const vec4 kWood{0.66f, 0.45f, 0.26f, 1};
const vec4 kWoodDark{0.46f, 0.31f, 0.20f, 1};
const vec4 kGold{1.00f, 0.80f, 0.22f, 1};
const vec4 kGoldDark{0.80f, 0.52f, 0.10f, 1};
const vec4 kRed{0.88f, 0.22f, 0.20f, 1};
const vec4 kBlack{0.16f, 0.16f, 0.20f, 1};
const vec4 kWhite{1, 1, 1, 1};

// The round tile behind every icon: a soft lower lip, then the face.
void Tile(P& p, vec4 colour) {
    p.Fill(P::Circle({80, 84}, 74), colour * vec4(0.78f, 0.78f, 0.78f, 1));
    p.Fill(P::Circle({80, 78}, 74), colour);
    p.Fill(P::RoundedRect({40, 16}, {120, 40}, 12), {1, 1, 1, 0.28f});
}

// A soldier's head and shoulders, centred; the hat is painted by the caller on top.
void Bust(P& p, vec4 torso) {
    p.Fill(P::RoundedRect({38, 108}, {122, 150}, 20), torso);
    p.Fill(P::Circle({80, 78}, 32), kSkin);
    p.Fill(P::Circle({69, 80}, 4), kInk);
    p.Fill(P::Circle({91, 80}, 4), kInk);
}

void Head(std::vector<SpriteRecipe>& r, int n, vec4 tile, std::function<void(P&)> hat, vec4 torso = kBlue) {
    r.push_back({"UI_ICON" + std::to_string(n), 160, 160, [=](P& p) {
                     Tile(p, tile);
                     Bust(p, torso);
                     hat(p);
                 }});
}

// A part drawn upright on a tile, rotated 35 degrees so weapons read as held.
vec2 Rot(vec2 v) {
    const float a = 0.61f;  // 35 degrees
    const vec2 c{80, 80};
    const vec2 d = v - c;
    return c + vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}
P::Shape Bar(vec2 a, vec2 b, float radius) { return P::Capsule(Rot(a), Rot(b), radius); }
P::Shape Quad(vec2 min, vec2 max) {
    return P::Polygon({Rot(min), Rot({max.x, min.y}), Rot(max), Rot({min.x, max.y})});
}

}  // namespace

std::vector<SpriteRecipe> LookSprites::Recipes() {
    std::vector<SpriteRecipe> r;
    const vec4 tileHead{0.56f, 0.78f, 0.98f, 1};
    // Soldier models (Head sheet, rows 1 to 6).
    Head(r, 1, tileHead, [](P& p) {  // the recruit: a blue round helmet with a crest
        p.Fill(P::Subtract(P::Circle({80, 70}, 36), P::RoundedRect({30, 66}, {130, 120}, 4)), kBlue);
        p.Fill(P::RoundedRect({76, 24}, {84, 46}, 3), kBlue);
    });
    Head(r, 2, {0.74f, 0.80f, 0.90f, 1}, [](P& p) {  // knight: a steel helm and a red plume
        p.Fill(P::Circle({80, 76}, 36), kSteel);
        p.Fill(P::RoundedRect({56, 74}, {104, 84}, 4), kInk);
        p.Fill(P::Capsule({80, 40}, {98, 18}, 9), kRed);
    });
    Head(r, 3, {0.62f, 0.86f, 0.62f, 1}, [](P& p) {  // archer: a pointed navy hood
        p.Fill(P::Subtract(P::Polygon({{80, 18}, {120, 82}, {40, 82}}), P::Circle({80, 84}, 24)),
               {0.14f, 0.22f, 0.44f, 1});
        p.Fill(P::Capsule({112, 40}, {128, 20}, 5), {0.16f, 0.70f, 0.74f, 1});
    });
    Head(r, 4, {0.98f, 0.80f, 0.56f, 1}, [](P& p) {  // viking: horns and a beard
        p.Fill(P::Polygon({{50, 58}, {24, 26}, {40, 62}}), {0.95f, 0.92f, 0.82f, 1});
        p.Fill(P::Polygon({{110, 58}, {136, 26}, {120, 62}}), {0.95f, 0.92f, 0.82f, 1});
        p.Fill(P::Subtract(P::Circle({80, 70}, 34), P::RoundedRect({30, 66}, {130, 120}, 4)), kSteel);
        p.Fill(P::Circle({80, 104}, 22), {0.80f, 0.44f, 0.18f, 1});
    });
    Head(r, 5, {0.70f, 0.66f, 0.90f, 1}, [](P& p) {  // ninja: a hood with an eye slit
        p.Fill(P::Subtract(P::Circle({80, 78}, 34), P::RoundedRect({54, 70}, {106, 86}, 6)),
               {0.12f, 0.18f, 0.36f, 1});
        p.Fill(P::RoundedRect({46, 56}, {114, 64}, 3), kBlue);
        p.Fill(P::Capsule({114, 60}, {136, 74}, 4), kBlue);
    }, {0.12f, 0.18f, 0.36f, 1});
    Head(r, 6, {0.96f, 0.70f, 0.66f, 1}, [](P& p) {  // pirate: a tricorne and an eye patch
        p.Fill(P::Polygon({{28, 58}, {80, 22}, {132, 58}, {80, 48}}), kBlack);
        p.Fill(P::RoundedRect({56, 40}, {104, 52}, 4), kGold);
        p.Fill(P::Circle({91, 80}, 8), kBlack);
        p.Fill(P::Capsule({70, 66}, {110, 74}, 2), kBlack);
    });

    // Weapons (Attack sheet): drawn from the grip up, then turned.
    const vec4 tileA{0.98f, 0.74f, 0.56f, 1};
    auto weapon = [&](int n, std::function<void(P&)> paint) {
        r.push_back({"UI_Wuqi_" + std::to_string(n), 160, 160, [=](P& p) {
                         Tile(p, tileA);
                         paint(p);
                     }});
    };
    weapon(1, [](P& p) {  // short sword
        p.Fill(Bar({80, 132}, {80, 108}, 6), kWoodDark);
        p.Fill(Bar({60, 106}, {100, 106}, 6), kSteel);
        p.Fill(P::Polygon({Rot({72, 102}), Rot({88, 102}), Rot({88, 44}), Rot({80, 30}), Rot({72, 44})}), kSteelLight);
    });
    weapon(2, [](P& p) {  // axe
        p.Fill(Bar({80, 140}, {80, 28}, 6), kWoodDark);
        p.Fill(P::Polygon({Rot({84, 36}), Rot({122, 26}), Rot({122, 78}), Rot({84, 66})}), kSteelLight);
    });
    weapon(3, [](P& p) {  // spear with a pennant
        p.Fill(Bar({80, 146}, {80, 40}, 5), kWoodDark);
        p.Fill(P::Polygon({Rot({70, 44}), Rot({80, 14}), Rot({90, 44})}), kSteelLight);
        p.Fill(P::Polygon({Rot({84, 50}), Rot({116, 58}), Rot({84, 68})}), kBlue);
    });
    weapon(4, [](P& p) {  // war hammer
        p.Fill(Bar({80, 140}, {80, 50}, 7), kWoodDark);
        p.Fill(Quad({48, 30}, {112, 62}), kSteel);
        p.Fill(Quad({72, 28}, {88, 64}), {0.33f, 0.35f, 0.40f, 1});
    });
    weapon(5, [](P& p) {  // golden sword
        p.Fill(Bar({80, 140}, {80, 116}, 6), kWoodDark);
        p.Fill(P::Circle(Rot({80, 144}), 7), kGold);
        p.Fill(Bar({52, 112}, {108, 112}, 7), kGold);
        p.Fill(P::Polygon({Rot({70, 108}), Rot({90, 108}), Rot({90, 34}), Rot({80, 16}), Rot({70, 34})}), kSteelLight);
        p.Fill(Bar({80, 100}, {80, 36}, 2), kSteel);
    });
    weapon(6, [](P& p) {  // magic staff
        p.Fill(Bar({80, 146}, {80, 50}, 5), {0.56f, 0.30f, 0.86f, 1});
        p.Glow(P::Circle(Rot({80, 36}), 16), 0, 14, {0.55f, 0.95f, 1.0f, 0.9f});
        p.Fill(P::Circle(Rot({80, 36}), 15), {0.55f, 0.95f, 1.0f, 1});
        p.Fill(P::Circle(Rot({75, 31}), 5), kWhite);
    });

    // Shields (Defense sheet), facing the viewer.
    const vec4 tileD{0.66f, 0.86f, 0.80f, 1};
    auto shield = [&](int n, std::function<void(P&)> paint) {
        r.push_back({"UI_Dunpai_" + std::to_string(n), 160, 160, [=](P& p) {
                         Tile(p, tileD);
                         paint(p);
                     }});
    };
    const auto kite = [](float grow) {
        return P::Polygon({{36 - grow, 32 - grow}, {124 + grow, 32 - grow}, {124 + grow, 84}, {80, 138 + grow}, {36 - grow, 84}});
    };
    shield(1, [](P& p) {  // round wooden
        p.Fill(P::Circle({80, 82}, 50), kSteel);
        p.Fill(P::Circle({80, 82}, 42), kWood);
        p.Fill(P::Circle({80, 82}, 12), kSteelLight);
    });
    shield(2, [kite](P& p) {  // blue kite with a gold cross
        p.Fill(kite(6), kSteel);
        p.Fill(kite(0), kBlue);
        p.Fill(P::RoundedRect({74, 40}, {86, 120}, 3), kGold);
        p.Fill(P::RoundedRect({48, 62}, {112, 74}, 3), kGold);
    });
    shield(3, [](P& p) {  // tower
        p.Fill(P::RoundedRect({42, 22}, {118, 140}, 10), kWood);
        p.Fill(P::RoundedRect({40, 44}, {120, 54}, 2), {0.33f, 0.35f, 0.40f, 1});
        p.Fill(P::RoundedRect({40, 108}, {120, 118}, 2), {0.33f, 0.35f, 0.40f, 1});
        p.Fill(P::Circle({80, 81}, 10), kSteelLight);
    });
    shield(4, [](P& p) {  // spiked steel
        p.Fill(P::Circle({80, 82}, 52), {0.33f, 0.35f, 0.40f, 1});
        p.Fill(P::Circle({80, 82}, 45), kSteel);
        p.Fill(P::Circle({80, 82}, 18), kSteelLight);
        p.Fill(P::Polygon({{72, 82}, {80, 58}, {88, 82}, {80, 106}}), kWhite);
    });
    shield(5, [](P& p) {  // golden with a gem
        p.Fill(P::Circle({80, 82}, 52), kGoldDark);
        p.Fill(P::Circle({80, 82}, 45), kGold);
        p.Fill(P::Polygon({{80, 62}, {98, 82}, {80, 102}, {62, 82}}), kBlue);
        p.Fill(P::Polygon({{80, 66}, {88, 76}, {80, 80}, {72, 76}}), {1, 1, 1, 0.5f});
    });
    shield(6, [kite](P& p) {  // dragon
        p.Fill(P::Polygon({{40, 40}, {22, 12}, {54, 32}}), kGold);
        p.Fill(P::Polygon({{120, 40}, {138, 12}, {106, 32}}), kGold);
        p.Fill(kite(6), kGold);
        p.Fill(kite(0), kRed);
        p.Fill(P::Polygon({{56, 60}, {72, 60}, {64, 96}}), kWhite);
        p.Fill(P::Polygon({{88, 60}, {104, 60}, {96, 96}}), kWhite);
    });

    // Maps: a little landscape in a rounded frame.
    auto map = [&](int n, vec4 sky, vec4 ground, vec4 tree, vec4 tree2, bool cactus) {
        r.push_back({"UI_BG_icon" + std::to_string(n), 160, 160, [=](P& p) {
                         const auto frame = P::RoundedRect({6, 6}, {154, 154}, 30);
                         p.Fill(frame, sky);
                         p.Fill(P::Subtract(frame, P::RoundedRect({0, 0}, {160, 96}, 0)), ground);
                         p.Fill(P::Circle({122, 40}, 16), {1, 0.95f, 0.6f, 1});
                         if (cactus) {
                             p.Fill(P::Capsule({54, 112}, {54, 56}, 10), tree);
                             p.Fill(P::Capsule({54, 86}, {36, 86}, 7), tree);
                             p.Fill(P::Capsule({36, 86}, {36, 70}, 7), tree);
                             p.Fill(P::Capsule({104, 118}, {104, 76}, 8), tree2);
                             p.Fill(P::Capsule({104, 96}, {118, 96}, 6), tree2);
                             p.Fill(P::Capsule({118, 96}, {118, 84}, 6), tree2);
                         } else {
                             p.Fill(P::Polygon({{54, 30}, {84, 104}, {24, 104}}), tree);
                             p.Fill(P::Polygon({{108, 50}, {134, 112}, {82, 112}}), tree2);
                             p.Fill(P::RoundedRect({50, 104}, {58, 118}, 2), kWoodDark);
                             p.Fill(P::RoundedRect({104, 112}, {112, 124}, 2), kWoodDark);
                         }
                         p.Stroke(P::Offset(frame, -3), 6, {1, 1, 1, 0.9f});
                     }});
    };
    map(1, {0.62f, 0.82f, 0.98f, 1}, {0.56f, 0.76f, 0.42f, 1}, {0.27f, 0.47f, 0.30f, 1}, {0.36f, 0.58f, 0.34f, 1}, false);
    map(2, {0.98f, 0.84f, 0.58f, 1}, {0.90f, 0.76f, 0.50f, 1}, {0.30f, 0.56f, 0.32f, 1}, {0.38f, 0.62f, 0.36f, 1}, true);
    map(3, {0.70f, 0.82f, 0.96f, 1}, {0.93f, 0.95f, 0.98f, 1}, {0.30f, 0.46f, 0.48f, 1}, {0.40f, 0.58f, 0.56f, 1}, false);

    // A row's lock: a padlock on a dark disc, shown over the greyed icon.
    r.push_back({"UI_Lock", 72, 72, [](P& p) {
                     p.Fill(P::Circle({36, 36}, 34), {0.12f, 0.14f, 0.20f, 0.85f});
                     p.Stroke(P::Capsule({36, 26}, {36, 26}, 10), 5, kWhite);
                     p.Fill(P::RoundedRect({21, 30}, {51, 54}, 5), kWhite);
                     p.Fill(P::Circle({36, 41}, 4), {0.12f, 0.14f, 0.20f, 1});
                 }});
    // The video badge of an offered row: a play triangle on a screen.
    r.push_back({"UI_Video", 64, 48, [](P& p) {
                     p.Fill(P::RoundedRect({2, 2}, {62, 46}, 10), kWhite);
                     p.Fill(P::Polygon({{25, 13}, {43, 24}, {25, 35}}), {0.98f, 0.62f, 0.16f, 1});
                 }});
    // The selection ring of a chosen row, white for tinting.
    r.push_back({"UI_RowFrame", 220, 260, [](P& p) {
                     p.Fill(P::RoundedRect({2, 6}, {218, 258}, 32), {0.62f, 0.64f, 0.70f, 1});
                     p.Fill(P::RoundedRect({2, 2}, {218, 252}, 32), kWhite);
                 }});

    // The tutorial's finger: a white hand pointing up-left with a dark outline, so it reads
    // over any ground; its tip is the picture's top-left quarter.
    r.push_back({"UI_Finger", 140, 160, [](P& p) {
                     const auto hand = P::Union(
                         P::Union(P::Capsule({40, 22}, {40, 92}, 15), P::RoundedRect({30, 70}, {112, 150}, 26)),
                         P::Union(P::Capsule({68, 78}, {68, 90}, 13),
                                  P::Union(P::Capsule({92, 84}, {92, 96}, 12), P::Capsule({20, 96}, {10, 112}, 11))));
                     p.Fill(P::Offset(hand, 6), {0.12f, 0.14f, 0.20f, 1});
                     p.Fill(hand, kWhite);
                     p.Fill(P::Capsule({40, 20}, {40, 30}, 9), {1.0f, 0.86f, 0.80f, 1});
                 }});
    // Where the finger's gesture begins and ends: a ring, white for tinting.
    r.push_back({"UI_GuideRing", 120, 120, [](P& p) {
                     p.Glow(P::Circle({60, 60}, 40), 0, 16, {1, 1, 1, 0.35f});
                     p.Stroke(P::Circle({60, 60}, 40), 8, kWhite);
                 }});
    // The badge of the row being worn: a green disc with a white tick.
    r.push_back({"UI_Tick", 64, 64, [](P& p) {
                     p.Fill(P::Circle({32, 33}, 30), {0.20f, 0.56f, 0.26f, 1});
                     p.Fill(P::Circle({32, 31}, 30), {0.30f, 0.74f, 0.36f, 1});
                     p.Fill(P::Union(P::Capsule({18, 32}, {28, 42}, 5), P::Capsule({28, 42}, {46, 22}, 5)), kWhite);
                 }});
    // The close cross of the dress-up panels, white for tinting.
    r.push_back({"UI_Close", 64, 64, [](P& p) {
                     p.Fill(P::Union(P::Capsule({16, 16}, {48, 48}, 6), P::Capsule({48, 16}, {16, 48}, 6)), kWhite);
                 }});
    return r;
}

}  // namespace tools
