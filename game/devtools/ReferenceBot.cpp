// The reference players' decisions. Both read the city once per decision into a small
// view, then make at most one request through the player's operations.
#include "game/devtools/ReferenceBot.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemHuman.h"

namespace {

constexpr int kPlayer = 1;

// What the player sees of one building.
struct Seen {
    ItemBuilding* building = nullptr;
    int id = 0, team = 0, score = 0, max = 0, capacity = 0;
    glm::vec3 pos{0.0f};
    std::vector<int> out;   // indices of the buildings it sends to
    int enemyIn = 0;        // links of other computer teams pointing at it
    int playerIn = 0;       // the player's links pointing at it
    std::vector<int> attackers;  // computer buildings that link to it
    int teamIn = 0;              // links from buildings of its own computer team
    bool Free() const { return static_cast<int>(out.size()) < capacity; }
    bool Full() const { return score >= max; }
};

// Whether a straight link between two buildings is clear. The city does not move while a
// level runs, so each pair is tested once per city (the test walks every obstacle side
// and every building square).
struct PathCache {
    const void* city = nullptr;
    std::size_t buildings = 0, obstacles = 0;
    std::vector<signed char> clear;  // -1 unknown, 0 blocked, 1 clear

    bool Clear(const std::vector<Seen>& seen, int a, int b) {
        const Data& data = Data::Instance();
        if (city != data.m_cityInfo.get() || buildings != seen.size() ||
            obstacles != data.m_itemObstacles.size()) {
            city = data.m_cityInfo.get();
            buildings = seen.size();
            obstacles = data.m_itemObstacles.size();
            clear.assign(buildings * buildings, -1);
        }
        signed char& c = clear[static_cast<std::size_t>(a) * buildings + static_cast<std::size_t>(b)];
        if (c < 0) c = CityFun::IsCanLinkTwoBuilding(seen[a].building, seen[b].building) ? 1 : 0;
        return c == 1;
    }
};

PathCache& Paths() {
    static PathCache cache;
    return cache;
}

}  // namespace

struct ReferenceBot::View {
    std::vector<Seen> b;
    std::vector<int> own;  // indices of the player's buildings
    int soldiers = 0;      // the player's soldiers on the map

    bool Clear(int from, int to) const { return Paths().Clear(b, from, to); }
    bool Links(int from, int to) const {
        return std::find(b[from].out.begin(), b[from].out.end(), to) != b[from].out.end();
    }
    float Distance(int from, int to) const { return glm::distance(b[from].pos, b[to].pos); }
};

ReferenceBot::ReferenceBot(ReferenceBotKind kind, std::uint32_t seed) : kind_(kind), random_(seed) {}

const char* ReferenceBot::Name(ReferenceBotKind kind) {
    switch (kind) {
        case ReferenceBotKind::Weak: return "weak";
        case ReferenceBotKind::Strong: return "strong";
        case ReferenceBotKind::Idle: break;
    }
    return "idle";
}

std::optional<ReferenceBotKind> ReferenceBot::KindByName(std::string_view name) {
    for (ReferenceBotKind k : {ReferenceBotKind::Idle, ReferenceBotKind::Weak, ReferenceBotKind::Strong})
        if (name == Name(k)) return k;
    return std::nullopt;
}

float ReferenceBot::Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

bool ReferenceBot::Link(int from, int to) {
    ++requests_;
    if (CityFun::RequestLink(from, to)) return true;
    ++refused_;
    return false;
}

bool ReferenceBot::Cut(int from, int to) {
    ++requests_;
    if (CityFun::RequestCut(from, to)) return true;
    ++refused_;
    return false;
}

void ReferenceBot::Update(float now) {
    if (kind_ == ReferenceBotKind::Idle) return;
    const Data& data = Data::Instance();
    if (!data.IsLoadingFishing || data.IsGameOver) return;
    // The first look comes after a player's reaction time, not on the loading frame.
    if (nextDecision_ < 0.0f) nextDecision_ = now + (kind_ == ReferenceBotKind::Strong ? 0.5f : Uniform(1.5f, 3.0f));
    if (now < nextDecision_) return;

    View view;
    for (const auto& ref : data.m_itemBuildings) {
        ItemBuilding* building = ref.get();
        if (!building || !building->info()) continue;
        const BuildingInfo& info = *building->info();
        Seen s;
        s.building = building;
        s.id = info.id;
        s.team = info.m_team();
        s.score = info.Score;
        s.max = info.maxScore;
        s.capacity = info.Link();
        s.pos = building->position();
        view.b.push_back(std::move(s));
    }
    for (std::size_t i = 0; i < view.b.size(); ++i) {
        for (const auto& target : view.b[i].building->info()->LinkItem) {
            const ItemBuilding* t = target.get();
            for (std::size_t j = 0; j < view.b.size(); ++j) {
                if (view.b[j].building != t) continue;
                view.b[i].out.push_back(static_cast<int>(j));
                if (view.b[i].team == kPlayer) ++view.b[j].playerIn;
                else if (view.b[i].team > kPlayer) {
                    if (view.b[j].team == view.b[i].team) {
                        ++view.b[j].teamIn;
                    } else {
                        ++view.b[j].enemyIn;
                        view.b[j].attackers.push_back(static_cast<int>(i));
                    }
                }
            }
        }
        if (view.b[i].team == kPlayer) view.own.push_back(static_cast<int>(i));
    }
    view.soldiers = ItemHuman::CountOfTeam(kPlayer);

    if (kind_ == ReferenceBotKind::Strong) {
        DecideStrong(view);
        nextDecision_ = now + 0.35f;
    } else {
        DecideWeak(view);
        nextDecision_ = now + Uniform(2.5f, 5.0f);
    }
}

// ---------------------------------------------------------------------------------------
// Strong: a look every 0.35 s (a quick finger), one request, the most urgent first.
// ---------------------------------------------------------------------------------------
void ReferenceBot::DecideStrong(const View& v) {
    const auto& b = v.b;
    // 1. Wasted links: soldiers reaching a full building of ours with nowhere to go
    // vanish, and a building of ours that is safe (past its first slot, or well above
    // what its attackers take) needs no feeding; its feeders' slots attack instead.
    for (int s : v.own)
        for (int t : b[s].out) {
            if (b[t].team != kPlayer) continue;
            // A building of ours that attacks passes the soldiers of a full house on.
            bool front = false;
            for (int o : b[t].out) front = front || b[o].team != kPlayer;
            const bool wasted = b[t].Full() && !front;
            const bool needless =
                !front && ((b[t].enemyIn == 0 && b[t].score >= 10) || b[t].score >= 4 * b[t].enemyIn + 10);
            if (wasted || needless) {
                Cut(b[s].id, b[t].id);
                return;
            }
        }
    // 2. Threatened buildings: answer each attacker head-on (opposing soldiers on one
    // pair of buildings cancel), making room for the answer when every slot is taken, or
    // feed the building from the nearest free neighbour.
    for (int t : v.own) {
        if (b[t].enemyIn == 0) continue;
        for (int a : b[t].attackers) {
            if (v.Links(t, a) || !v.Clear(t, a)) continue;
            if (b[t].Free()) {
                if (Link(b[t].id, b[a].id)) return;
                continue;
            }
            // The slot that does least: a link into one of ours, else the attack on the
            // fullest building that is no answer itself.
            int drop = -1, dropScore = -1;
            for (int o : b[t].out) {
                if (std::find(b[t].attackers.begin(), b[t].attackers.end(), o) != b[t].attackers.end()) continue;
                const int value = b[o].team == kPlayer ? 1000 : b[o].score;
                if (value > dropScore) dropScore = value, drop = o;
            }
            if (drop >= 0) {
                Cut(b[t].id, b[drop].id);
                return;
            }
        }
        if (b[t].score >= 4 * b[t].enemyIn + 4) continue;
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (int s : v.own) {
            if (s == t || !b[s].Free() || v.Links(s, t) || b[s].enemyIn > 0 || !v.Clear(s, t)) continue;
            if (const float d = v.Distance(s, t); d < bestDistance) bestDistance = d, best = s;
        }
        if (best >= 0 && Link(b[best].id, b[t].id)) return;
    }
    // 3. Attack: every free slot goes to the cheapest target, and targets already under
    // our attack are cheaper still, so the slots gather on one building at a time.
    // Neutral buildings neither grow nor fight back: they come first.
    if (v.soldiers >= 46) return;  // at the team's cap new links would only skip turns
    int bestFrom = -1, bestTo = -1;
    float bestCost = std::numeric_limits<float>::max();
    for (int s : v.own) {
        if (!b[s].Free()) continue;
        for (std::size_t ti = 0; ti < b.size(); ++ti) {
            const int t = static_cast<int>(ti);
            if (b[t].team == kPlayer || v.Links(s, t)) continue;
            // Enough of ours on it already: more would only be spent after its fall.
            if (b[t].playerIn >= 1 + b[t].score / 8) continue;
            if (!v.Clear(s, t)) continue;
            float cost = static_cast<float>(b[t].score) + 0.6f * v.Distance(s, t) - 5.0f * b[t].playerIn;
            if (b[t].team == 0) cost -= 6.0f;
            if (b[t].out.size() > 0 && b[t].team > kPlayer) cost -= 2.0f;  // it does not grow while it sends
            cost += 6.0f * static_cast<float>(b[t].teamIn);                // its own team feeds it
            if (cost < bestCost) bestCost = cost, bestFrom = s, bestTo = t;
        }
    }
    if (bestFrom >= 0) {
        Link(b[bestFrom].id, b[bestTo].id);
        return;
    }
    // 4. Relay: a free slot with no target of its own in reach feeds the nearest building
    // of ours that attacks; it grows more slots, and once full passes the soldiers on.
    for (int s : v.own) {
        if (!b[s].Free()) continue;
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (int t : v.own) {
            if (t == s || v.Links(s, t) || v.Links(t, s) || !v.Clear(s, t)) continue;
            bool front = false;
            for (int o : b[t].out) front = front || b[o].team != kPlayer;
            if (!front) continue;
            if (const float d = v.Distance(s, t); d < bestDistance) bestDistance = d, best = t;
        }
        if (best >= 0 && Link(b[s].id, b[best].id)) return;
    }
}

// ---------------------------------------------------------------------------------------
// Weak: a look every two and a half to five seconds; greedy for the smallest number on
// screen, now and then a careless drag; wasted links and attacks are noticed late.
// ---------------------------------------------------------------------------------------
void ReferenceBot::DecideWeak(const View& v) {
    const auto& b = v.b;
    if (Uniform(0.0f, 1.0f) < 0.15f) return;  // looking elsewhere
    // Now and then it notices an attack and drags back at the attacker.
    if (Uniform(0.0f, 1.0f) < 0.5f)
        for (int t : v.own)
            for (int a : b[t].attackers)
                if (b[t].Free() && !v.Links(t, a) && v.Clear(t, a)) {
                    Link(b[t].id, b[a].id);
                    return;
                }
    std::vector<int> free;
    for (int s : v.own)
        if (b[s].Free()) free.push_back(s);
    if (!free.empty()) {
        const int s = free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(random_)];
        std::vector<int> targets;
        for (std::size_t t = 0; t < b.size(); ++t)
            if (static_cast<int>(t) != s && !v.Links(s, static_cast<int>(t))) targets.push_back(static_cast<int>(t));
        if (targets.empty()) return;
        int t = -1;
        const float roll = Uniform(0.0f, 1.0f);
        if (roll < 0.3f) {
            // A careless drag: any building, blocked paths and its own included.
            t = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(random_)];
        } else {
            // The smallest number in sight that is not ours and that the preview link
            // shows clear, wherever it stands: near or far, neutral or strong neighbour.
            int bestScore = std::numeric_limits<int>::max();
            for (int c : targets)
                if (b[c].team != kPlayer && b[c].score < bestScore && v.Clear(s, c)) bestScore = b[c].score, t = c;
        }
        if (t >= 0) Link(b[s].id, b[t].id);
        return;
    }
    if (Uniform(0.0f, 1.0f) < 0.4f) {
        for (int s : v.own)
            for (int t : b[s].out)
                if (b[t].team == kPlayer && b[t].Full() && b[t].out.empty()) {
                    Cut(b[s].id, b[t].id);
                    return;
                }
    }
}
