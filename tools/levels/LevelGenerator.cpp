// The level generator's draws: places, teams, scores, kinds, walls and robot scripts.
#include "tools/levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <vector>

namespace tools {
namespace {

// Draws game levels from a seed and writes them as JSON text. Generate places the player's
// buildings, the opponents' and then the neutral ones, sets their kinds and scores, adds walls,
// and keeps the result only if Playable accepts it; otherwise it starts over with another seed.
// The geometry helpers work on the ground plane of x and z and decide which straight links between
// buildings are open. LevelPath and EntryTrees write lists with one entry for each level from 1
// up. No state is kept between calls.
struct P {
    float x = 0, z = 0;
};

// Team 0 is neutral, 1 the player, and 2 and up the opponents. The id is the place in the list
// plus one, and a finished level has start at most max and max at most 80.
struct Building {
    int team = 0, type = 0, id = 0, start = 0, max = 0;
    P pos;
};

// pos is the centre; length runs along the wall's own x axis before it is turned.
struct Wall {
    P pos;
    float angle = 0;  // degrees about the vertical
    float length = 3;
};

// What the battle uses (docs/content.md): the camera shows centres within x -6..6 and
// z -10..10; labels need 3.4 between centres; a building blocks a square of 2 x 0.9.
constexpr float kMinSpacing = 3.6f;
constexpr float kSide = 0.9f;
// The full depth. Generate writes it as the wall's third scale value, so the geometry tested here
// and the level agree.
constexpr float kWallThickness = 0.5f;

// Its sign tells on which side of the line o-a the point b lies, and 0 means on it. With o (0,0),
// a (1,0) and b (0,1) it is 1.
float Cross(P o, P a, P b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

// Proper crossing of segments a-b and c-d (touching ends do not count, as in the battle).
bool Crosses(P a, P b, P c, P d) {
    // They cross when each segment has its ends strictly on opposite sides of the other. For
    // (0,0)-(2,2) and (0,2)-(2,0) the values are -4, 4, 4 and -4, a crossing; any zero makes the
    // test fail.
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

std::vector<std::pair<P, P>> WallSides(const Wall& w) {
    const float r = w.angle * 3.14159265f / 180.0f;
    // A unit cube scaled (length, 1, thickness) and turned about y: its local x runs
    // along (cos, -sin) on the ground.
    const P ax{std::cos(r) * w.length * 0.5f, -std::sin(r) * w.length * 0.5f};
    const P az{std::sin(r) * kWallThickness * 0.5f, std::cos(r) * kWallThickness * 0.5f};
    // Listed around the rectangle, so that neighbours in the array form its sides. Another order
    // would give diagonals.
    const P c[4] = {{w.pos.x + ax.x + az.x, w.pos.z + ax.z + az.z},
                    {w.pos.x + ax.x - az.x, w.pos.z + ax.z - az.z},
                    {w.pos.x - ax.x - az.x, w.pos.z - ax.z - az.z},
                    {w.pos.x - ax.x + az.x, w.pos.z - ax.z + az.z}};
    return {{c[0], c[1]}, {c[1], c[2]}, {c[2], c[3]}, {c[3], c[0]}};
}

// Finds the nearest point of the segment by projecting p on its line and keeping t between the
// ends. For p (5,1) and the segment (0,0)-(3,0), t is 5/3, cut to 1, and the distance is about
// 2.24. A segment of no length counts as its point a.
float SegmentDistance(P p, P a, P b) {
    const float vx = b.x - a.x, vz = b.z - a.z;
    const float len2 = vx * vx + vz * vz;
    float t = len2 > 0 ? ((p.x - a.x) * vx + (p.z - a.z) * vz) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = a.x + t * vx - p.x, dz = a.z + t * vz - p.z;
    return std::sqrt(dx * dx + dz * dz);
}

float Distance(P a, P b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The straight link i-j crosses no wall and no other building's square.
bool Clear(const std::vector<Building>& bs, const std::vector<Wall>& walls, int i, int j) {
    const P a = bs[i].pos, b = bs[j].pos;
    for (const Wall& w : walls)
        for (const auto& [c, d] : WallSides(w))
            if (Crosses(a, b, c, d)) return false;
    for (int k = 0; k < static_cast<int>(bs.size()); ++k) {
        // The link starts and ends at the centres of these two, so their own squares would always
        // block it.
        if (k == i || k == j) continue;
        const P p = bs[k].pos;
        const P s[4] = {{p.x + kSide, p.z + kSide}, {p.x + kSide, p.z - kSide}, {p.x - kSide, p.z - kSide},
                        {p.x - kSide, p.z + kSide}};
        for (int e = 0; e < 4; ++e)
            if (Crosses(a, b, s[e], s[(e + 1) % 4])) return false;
    }
    return true;
}

// Every building can be reached from the player's through clear links, and every
// building has at least two clear neighbours (a city is not a corridor of one path).
bool Playable(const std::vector<Building>& bs, const std::vector<Wall>& walls) {
    const int n = static_cast<int>(bs.size());
    std::vector<std::vector<int>> next(n);
    // A link is open both ways, so each pair is tested once and entered for both buildings.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (Clear(bs, walls, i, j)) next[i].push_back(j), next[j].push_back(i);
    std::vector<int> seen(n, 0), stack;
    // The search starts from all the player's buildings together, so they need no links among
    // themselves.
    for (int i = 0; i < n; ++i)
        if (bs[i].team == 1) seen[i] = 1, stack.push_back(i);
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        for (int j : next[i])
            if (!seen[j]) seen[j] = 1, stack.push_back(j);
    }
    for (int i = 0; i < n; ++i)
        if (!seen[i] || next[i].size() < 2) return false;
    return true;
}

// Writes 2 as "2" and 2.5 as "2.5". One decimal loses nothing for values on the half grid, but
// would round finer ones.
std::string Num(float v) {
    char text[32];
    if (std::fabs(v - std::round(v)) < 1e-4f) std::snprintf(text, sizeof text, "%d", static_cast<int>(std::round(v)));
    else std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

// All values of an attempt come from this one generator, so the order of the calls is part of the
// result: adding, removing or moving a draw changes what follows it, and with it the levels that
// existing seeds give.
class Draw {
  public:
    explicit Draw(unsigned seed) : random_(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }  // both ends
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    bool Chance(float p) { return Real(0.0f, 1.0f) < p; }
    // 3.3 doubles to 6.6, rounds to 7 and gives 3.5. Limits that lie on the half grid themselves
    // are not passed.
    float Half(float lo, float hi) { return std::round(Real(lo, hi) * 2.0f) / 2.0f; }  // on a half grid

  private:
    std::mt19937 random_;
};

// To the nearest five and at least 5: 42 gives 40 and 43 gives 45.
int Round5(float v) { return std::max(5, static_cast<int>(std::round(v / 5.0f)) * 5); }

}  // namespace

std::string LevelGenerator::Generate(int level, int variant) {
    // d climbs from 0 at level 11 to 1 at level 146; the levels before 11 play at 0.
    const float d = std::clamp((static_cast<float>(level) - 11.0f) / 135.0f, 0.0f, 1.0f);
    // Each pass draws a complete level and drops it at the first check that fails. The loop is
    // left only by returning an accepted one.
    for (int attempt = 0;; ++attempt) {
        // The same level and variant go through the same seeds again, so they give the same text.
        // The attempt number makes a retry differ, and unsigned arithmetic may wrap here without
        // harm.
        Draw r(static_cast<unsigned>(level) * 7919u + static_cast<unsigned>(variant) * 104729u +
               static_cast<unsigned>(attempt) * 15485863u);
        // Teams: one colour at first, up to four late on.
        int opponents = level < 16 ? 1 : level < 35 ? r.Int(1, 2) : level < 70 ? 2 : r.Int(2, 3);
        // At d 0 this is 9 to 12 buildings; at d 1 it is 18 to 21, held to 20.
        const int total = std::clamp(10 + static_cast<int>(std::round(d * 9.0f)) + r.Int(-1, 2), 9, 20);
        const int players = 2 + (d > 0.3f ? 1 : 0) + r.Int(0, 1);
        // One count shared by all opponents of the level. The chance of a second building rises
        // from 0.3 to 0.7.
        const int perTeam = 1 + (r.Chance(0.3f + 0.4f * d) ? 1 : 0);
        std::vector<Building> bs;
        // Tries up to 200 spots in the given area and appends a building at the first one far
        // enough from all others. Only its place and id are set; the caller fills in the rest
        // through bs.back().
        auto place = [&](float x0, float x1, float z0, float z1) -> bool {
            for (int tries = 0; tries < 200; ++tries) {
                const P p{r.Half(x0, x1), r.Half(z0, z1)};
                bool ok = true;
                for (const Building& b : bs) ok = ok && Distance(b.pos, p) >= kMinSpacing;
                if (!ok) continue;
                Building b;
                b.pos = p;
                // The robot script turns an id back into an index by taking one off, so the list
                // must not be reordered or have entries removed later.
                b.id = static_cast<int>(bs.size()) + 1;
                bs.push_back(b);
                return true;
            }
            return false;
        };
        bool ok = true;
        // The player in the south.
        for (int i = 0; i < players && ok; ++i) {
            ok = place(-6, 6, -10, -7);
            if (!ok) break;
            Building& b = bs.back();
            b.team = 1;
            // From 14 to 22 at d 0, and from 22 to 30 at d 1.
            b.start = r.Int(14, 22) + static_cast<int>(8 * d);
            b.max = Round5(r.Real(40, 60));
        }
        // Opponents: the first holds the north, the others the east and west flanks and
        // the north corners.
        const float homes[4][4] = {{-5, 5, 7, 10}, {3.5f, 6, -1, 6}, {-6, -3.5f, -1, 6}, {-6, 6, 4, 10}};
        // Opponent t uses row t of homes and team 2 + t. A failed place ends both loops, and the
        // attempt is dropped further down.
        for (int t = 0; t < opponents && ok; ++t)
            for (int k = 0; k < perTeam && ok; ++k) {
                ok = place(homes[t][0], homes[t][1], homes[t][2], homes[t][3]);
                if (!ok) break;
                Building& b = bs.back();
                b.team = 2 + t;
                b.start = static_cast<int>(10 + 16 * d) + r.Int(0, 6);
                // The limit lies 15 to 30 above the start before rounding to fives, and is cut at
                // 80.
                b.max = std::min(80, Round5(static_cast<float>(b.start) + r.Real(15, 30)));
            }
        // Neutral buildings everywhere else.
        while (ok && static_cast<int>(bs.size()) < total) {
            ok = place(-6, 6, -8, 10);
            if (!ok) break;
            Building& b = bs.back();
            b.team = 0;
            const float north = (b.pos.z + 8.0f) / 18.0f;  // further from the player, fuller
            // With d 0.5 and z 1, north is 0.5 and the base is 4 + 7 + 3 = 14, to which 0 to 5 is
            // added.
            b.start = static_cast<int>(4 + 14 * d + 6 * north) + r.Int(0, 5);
            b.max = Round5(r.Real(30, 50));
        }
        // Reached with ok false when some building found no room; crowded layouts are not patched
        // but drawn anew.
        if (!ok || static_cast<int>(bs.size()) < 8) continue;
        // Kinds: attack and defence buildings grow more common along the curve.
        int special = 0;
        for (Building& b : bs) {
            const float roll = r.Real(0, 1);
            // Types 1 and 2 have equal shares, each growing from 0.08 at d 0 to 0.22 at d 1; the
            // rest stay 0.
            b.type = roll < 0.08f + 0.14f * d ? 1 : roll < 0.16f + 0.28f * d ? 2 : 0;
            special += b.type != 0;
            // The order of these three steps keeps start within max and max within 80. A neutral
            // building with start 29 and max 30 is raised to 35 here, so it has room to grow.
            b.max = std::max(b.max, Round5(static_cast<float>(b.start) + 5));
            b.max = std::min(b.max, 80);
            b.start = std::min(b.start, b.max);
        }
        // Gives every level at least one special building. The last in the list is a neutral one,
        // since total is larger than the number of team buildings.
        if (special == 0) bs[bs.size() - 1].type = 1 + r.Int(0, 1);
        // Walls that shape the paths.
        const int wallCount = std::clamp(1 + static_cast<int>(std::round(d * 3.5f)) + r.Int(-1, 1), 1, 5);
        std::vector<Wall> walls;
        // After 400 tries the level goes on with the walls it has, so wallCount is an upper limit
        // and not a promise.
        for (int tries = 0; tries < 400 && static_cast<int>(walls.size()) < wallCount; ++tries) {
            Wall w;
            w.pos = {r.Half(-5, 5), r.Half(-6, 8)};
            const float angles[] = {0, 90, 30, -30, 45, -45};
            w.angle = angles[r.Int(0, 5)];
            w.length = r.Half(2.5f, 5.0f);
            bool fits = true;
            const auto sides = WallSides(w);
            // Each building centre must be at least 1.6 from all four sides, which keeps the wall
            // out of its square.
            for (const Building& b : bs)
                for (const auto& [a, c] : sides) fits = fits && SegmentDistance(b.pos, a, c) >= 1.6f;
            for (const Wall& o : walls) fits = fits && Distance(o.pos, w.pos) >= 3.0f;
            if (fits) walls.push_back(w);
        }
        // Comes last because it needs the final places of both buildings and walls. It is also the
        // costliest check, testing every pair against every wall and building.
        if (!Playable(bs, walls)) continue;

        // Robot scripts: one opponent of some levels opens with a timed plan (links from
        // its buildings toward the nearest neutral ones, a cut, a second push) and then
        // hands its colour to the behaviour trees.
        const bool robot = level >= 14 && (level % 5 == 4 || level % 7 == 0);
        std::ostringstream out;
        out << "{\n  \"m_Buildings\": [\n";
        for (std::size_t i = 0; i < bs.size(); ++i) {
            const Building& b = bs[i];
            out << "    {\"team\": " << b.team << ", \"type\": " << b.type << ", \"id\": " << b.id
                << ", \"startScore\": " << b.start << ", \"maxScore\": " << b.max
                << ", \"isMystery\": false, \"isFlying\": false, \"m_Pos\": [" << Num(b.pos.x) << ", 0, "
                << Num(b.pos.z) << "]}" << (i + 1 < bs.size() ? "," : "") << "\n";
        }
        out << "  ],\n  \"m_Robots\": [";
        // Levels 14, 19 and 21 get a script, for example. For the others nothing is written
        // between the brackets and m_Robots is an empty list.
        if (robot) {
            std::vector<std::string> actions;
            // Returns a building id, or -1 when no neutral building is left. skip leaves out one
            // id, and -1 skips none as ids start at 1. On equal distances the earlier building
            // wins.
            auto nearestNeutral = [&](const Building& from, int skip) {
                int best = -1;
                float bestD = 1e9f;
                for (const Building& b : bs)
                    if (b.team == 0 && b.id != skip && Distance(b.pos, from.pos) < bestD)
                        bestD = Distance(b.pos, from.pos), best = b.id;
                return best;
            };
            // Type 0 is used for the links and the second push, type 1 for the cut.
            auto action = [](int type, float wait, int from, int to) {
                return "{\"actionType\": " + std::to_string(type) + ", \"waitTime\": " + Num(wait) +
                       ", \"fromBuildingID\": " + std::to_string(from) + ", \"toBuildingID\": " + std::to_string(to) + "}";
            };
            // Remembers the first link of the plan, which the cut and the second push below refer
            // to.
            int first = -1, firstTarget = -1;
            for (const Building& b : bs) {
                if (b.team != 2) continue;
                const int target = nearestNeutral(b, -1);
                if (target < 0) continue;
                actions.push_back(action(0, r.Half(2, 5), b.id, target));
                if (first < 0) first = b.id, firstTarget = target;
            }
            if (first >= 0) {
                actions.push_back(action(1, r.Half(8, 14), first, firstTarget));
                // The id less one is the index in bs. Skipping the first target sends the second
                // push to another building.
                const int second = nearestNeutral(bs[first - 1], firstTarget);
                // With a single neutral building the answer is -1, and the plan ends with the cut.
                if (second > 0) actions.push_back(action(0, r.Half(1, 3), first, second));
            }
            // Team 2 is the first opponent, which every level has.
            out << "\n    {\"team\": 2, \"minDecisionMakingTime\": 1.0, \"maxDecisionMakingTime\": 2.5, "
                   "\"allowTakeover\": true, \"botActions\": [";
            for (std::size_t i = 0; i < actions.size(); ++i) out << (i ? ", " : "") << actions[i];
            out << "]}\n  ";
        }
        out << "],\n  \"m_Obstacles\": [\n";
        for (std::size_t i = 0; i < walls.size(); ++i) {
            const Wall& w = walls[i];
            out << "    {\"obstacles_pos\": [" << Num(w.pos.x) << ", 0, " << Num(w.pos.z) << "], \"obstacles_rot\": [0, "
                << Num(w.angle) << ", 0], \"obstacles_scale\": [" << Num(w.length) << ", 1, " << Num(kWallThickness)
                << "]}" << (i + 1 < walls.size() ? "," : "") << "\n";
        }
        out << "  ]\n}\n";
        return out.str();
    }
}

// One entry per level, such as "Level_3.asset" for 3, with a comma after all but the last. With
// levels 0 the list is empty.
std::string LevelGenerator::LevelPath(int levels) {
    std::ostringstream out;
    out << "{\n  \"m_sheet1\": [\n";
    for (int i = 1; i <= levels; ++i)
        out << "    {\n      \"m_Id\": " << i << ",\n      \"m_Path\": \"Level_" << i << ".asset\"\n    }"
            << (i < levels ? "," : "") << "\n";
    out << "  ]\n}\n";
    return out.str();
}

// Level 20 still gets MainEasy, 21 to 100 MainNormal, and 101 onward MainHard. The text opens with
// comment lines, so its reader must accept comments in JSON.
std::string LevelGenerator::EntryTrees(int levels) {
    std::ostringstream out;
    out << "// The opponents' entry graph per level, written by tools/levels: MainEasy while the\n"
           "// player learns (to level 20), MainNormal through the middle (to 100), MainHard after.\n";
    out << "{\n  \"m_normal\": \"MainNormal\",\n  \"m_EntryTree\": [\n";
    for (int i = 1; i <= levels; ++i)
        out << "    {\"m_Id\": " << i << ", \"m_Entry\": \""
            << (i <= 20 ? "MainEasy" : i <= 100 ? "MainNormal" : "MainHard") << "\"}" << (i < levels ? "," : "")
            << "\n";
    out << "  ]\n}\n";
    return out.str();
}

}  // namespace tools
