// The settings icons and the colour-blind team shapes.
#include "tools/sprites/SettingSprites.h"

#include <cmath>

namespace tools {
namespace {

using P = SpritePainter;
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kOutline{0.12f, 0.14f, 0.20f, 1};

std::vector<glm::vec2> Star(glm::vec2 c, float outer, float inner, int points, float turn) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = turn + float(i) * 3.14159265f / float(points);
        const float r = i % 2 ? inner : outer;
        v.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return v;
}

// An open curve of round-ended segments: arcs of an ellipse from angle `from` to `to`
// (radians, 0 pointing right, clockwise on screen).
void Arc(P& p, glm::vec2 c, glm::vec2 radius, float from, float to, float width) {
    const int steps = 24;
    glm::vec2 last = c + radius * glm::vec2(std::cos(from), std::sin(from));
    for (int i = 1; i <= steps; ++i) {
        const float a = from + (to - from) * float(i) / float(steps);
        const glm::vec2 next = c + radius * glm::vec2(std::cos(a), std::sin(a));
        p.Fill(P::Capsule(last, next, width / 2), kWhite);
        last = next;
    }
}

// A team shape: white (tinted by nobody: the shape is read by its outline), with a dark
// rim so it stands out on any team colour and on the sky.
void Shape(P& p, const P::Shape& s) {
    p.Fill(P::Offset(s, 4), kOutline);
    p.Fill(s, kWhite);
}

}  // namespace

std::vector<SpriteRecipe> SettingSprites::Recipes() {
    std::vector<SpriteRecipe> r;
    const glm::vec2 c{32, 32};
    r.push_back({"UI_Shape0", 64, 64, [c](P& p) { Shape(p, P::Subtract(P::Circle(c, 24), P::Circle(c, 12))); }});
    r.push_back({"UI_Shape1", 64, 64, [c](P& p) { Shape(p, P::Circle(c, 24)); }});
    r.push_back({"UI_Shape2", 64, 64, [](P& p) { Shape(p, P::Polygon({{32, 6}, {58, 54}, {6, 54}})); }});
    r.push_back({"UI_Shape3", 64, 64, [](P& p) { Shape(p, P::RoundedRect({10, 10}, {54, 54}, 4)); }});
    r.push_back({"UI_Shape4", 64, 64, [](P& p) { Shape(p, P::Polygon({{32, 4}, {60, 32}, {32, 60}, {4, 32}})); }});
    r.push_back({"UI_Shape5", 64, 64, [c](P& p) { Shape(p, P::Polygon(Star(c, 28, 12, 5, 0))); }});

    // Settings icons: white on transparent, 96 across, shown inside a tinted round.
    r.push_back({"UI_IconMusic", 96, 96, [](P& p) {
                     p.Fill(P::Circle({30, 70}, 13), kWhite);
                     p.Fill(P::Circle({68, 62}, 13), kWhite);
                     p.Fill(P::RoundedRect({38, 18}, {44, 70}, 2), kWhite);
                     p.Fill(P::RoundedRect({76, 12}, {82, 62}, 2), kWhite);
                     p.Fill(P::Polygon({{38, 18}, {82, 10}, {82, 24}, {38, 32}}), kWhite);
                 }});
    r.push_back({"UI_IconSound", 96, 96, [](P& p) {
                     p.Fill(P::Polygon({{12, 36}, {28, 36}, {50, 16}, {50, 80}, {28, 60}, {12, 60}}), kWhite);
                     Arc(p, {50, 48}, {16, 16}, -0.9f, 0.9f, 6);
                     Arc(p, {50, 48}, {32, 32}, -0.9f, 0.9f, 6);
                 }});
    r.push_back({"UI_IconShake", 96, 96, [](P& p) {
                     p.Stroke(P::RoundedRect({32, 14}, {64, 82}, 7), 6, kWhite);
                     p.Fill(P::Circle({48, 72}, 4), kWhite);
                     for (float x : {14.0f, 82.0f}) {
                         p.Fill(P::Capsule({x, 30}, {x, 66}, 3), kWhite);
                     }
                     for (float x : {22.0f, 74.0f}) {
                         p.Fill(P::Capsule({x, 38}, {x, 58}, 3), kWhite);
                     }
                 }});
    r.push_back({"UI_IconColorBlind", 96, 96, [](P& p) {
                     p.Fill(P::Circle({30, 34}, 16), kWhite);
                     p.Fill(P::Polygon({{66, 16}, {86, 50}, {46, 50}}), kWhite);
                     p.Fill(P::RoundedRect({18, 58}, {44, 84}, 3), kWhite);
                     p.Fill(P::Polygon({{66, 56}, {82, 72}, {66, 88}, {50, 72}}), kWhite);
                 }});
    // A globe: its rim, the equator and two parallels, the axis and a meridian.
    r.push_back({"UI_IconLanguage", 96, 96, [](P& p) {
                     p.Stroke(P::Circle({48, 48}, 34), 6, kWhite);
                     Arc(p, {48, 48}, {15, 34}, 0, 6.2832f, 5);
                     p.Fill(P::RoundedRect({45, 14}, {51, 82}, 2), kWhite);
                     p.Fill(P::RoundedRect({14, 45}, {82, 51}, 2), kWhite);
                     p.Fill(P::RoundedRect({22, 29}, {74, 34}, 2), kWhite);
                     p.Fill(P::RoundedRect({22, 62}, {74, 67}, 2), kWhite);
                 }});
    r.push_back({"UI_IconClose", 64, 64, [](P& p) {
                     p.Fill(P::Capsule({18, 18}, {46, 46}, 5), kWhite);
                     p.Fill(P::Capsule({46, 18}, {18, 46}, 5), kWhite);
                 }});
    return r;
}

}  // namespace tools
