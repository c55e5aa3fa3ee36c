// Target queries: team totals, colour filters, pick rules, cut rules and the nearest
// building. A running best is replaced only by a strictly better candidate, so among
// equals the earliest wins; the "last one" rules overwrite on every match. The starting
// values matter: a candidate that does not beat one is never picked.
#include <algorithm>
#include <glm/geometric.hpp>

#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/LinkCrossings.h"

namespace {

// Null covers both an empty reference and a building that has no info record, so callers need a
// single test before reading a score or a team.
const BuildingInfo* Info(const engine::Ref<ItemBuilding>& ref) {
    const ItemBuilding* b = ref.get();
    return b ? b->info() : nullptr;
}

// Counted as a float because the result is compared with the float running bests of the queries
// below.
float Attackers(const BuildingInfo& info) {
    return static_cast<float>(info.LinkItemPassivity.size());
}
// Exact equality: with a maxScore of 20 a building is full at 20 and not at 19.
bool IsFull(const BuildingInfo& info) { return info.Score == info.maxScore; }

}  // namespace

CityFun::GroupScore CityFun::GetGroupScore() {
    GroupScore g;
    GetGroupScore(g);
    return g;
}

// Clears the caller's list first, so one list can be reused between calls. Teams appear in the
// order of their first building in the city, and that order settles ties in the two colour
// searches below. Buildings of teams 2, 1, 2 with scores 5, 3, 4 give (2, 9), (1, 3).
void CityFun::GetGroupScore(GroupScore& g) {
    g.clear();
    for (const auto& ref : Data::Instance().m_itemBuildings) {
        const BuildingInfo* info = Info(ref);
        if (!info) continue;
        auto it = std::find_if(g.begin(), g.end(),
                               [&](const auto& e) { return e.first == info->m_team(); });
        if (it == g.end())
            g.emplace_back(info->m_team(), std::int64_t{info->Score});
        else
            it->second += info->Score;
    }
}

// Starting below zero lets a team whose total is 0 still win. Team 0 takes part like the others.
// For team 1 and totals (1, 30), (0, 12), (2, 12) the answer is 0, which is listed before 2.
// Returns -1 when there is no other team.
int CityFun::GetMaxScoreColor(int team) {
    float best = -1.0f;
    int kept = -1;
    for (const auto& [t, sum] : GetGroupScore()) {
        if (t == team || !(static_cast<float>(sum) > best)) continue;
        best = static_cast<float>(sum);
        kept = t;
    }
    return kept;
}

// The mirror of GetMaxScoreColor. A total of 9999 or more does not beat the starting value, so -1
// means that no other team lies below it.
int CityFun::GetLowScoreColor(int team) {
    float best = 9999.0f;
    int kept = -1;
    for (const auto& [t, sum] : GetGroupScore()) {
        if (t == team || !(static_cast<float>(sum) < best)) continue;
        best = static_cast<float>(sum);
        kept = t;
    }
    return kept;
}

CityFun::BuildingList CityFun::GetBuildingsByConditional(int team,
                                                         BuildingColorCondition condition) {
    const BuildingList& all = Data::Instance().m_itemBuildings;
    // The unfiltered case hands back the whole list, including references that the filter loop
    // below would drop for having no info.
    if (condition == BuildingColorCondition::不限) return all;
    // The two colour rules need team totals over the whole city, so the colour is worked out once
    // here and not again for each building. It stays -1 when no other team qualifies.
    int colour = -1;
    if (condition == BuildingColorCondition::总体score最高的其他颜色)
        colour = GetMaxScoreColor(team);
    if (condition == BuildingColorCondition::总体score最低的其他颜色)
        colour = GetLowScoreColor(team);
    BuildingList out;
    for (const auto& ref : all) {
        const BuildingInfo* info = Info(ref);
        if (!info) continue;
        const int t = info->m_team();
        bool keep = false;
        switch (condition) {
            case BuildingColorCondition::同颜色:
                keep = t == team;
                break;
            case BuildingColorCondition::不同颜色:
                keep = t != team;
                break;
            case BuildingColorCondition::空颜色:
                keep = t == 0;
                break;
            case BuildingColorCondition::玩家颜色:
                keep = t == 1;
                break;
            case BuildingColorCondition::总体score最高的其他颜色:
            case BuildingColorCondition::总体score最低的其他颜色:
                // Without the test for -1, a building whose own team number is -1 would match the
                // "no colour found" marker.
                keep = colour != -1 && t == colour;
                break;
            default:
                return {};  // a value outside the enumeration
        }
        if (keep) out.push_back(ref);
    }
    return out;
}

CityFun::BuildingList CityFun::CanLinkList(const ItemBuilding* owner,
                                           const BuildingList& buildings) {
    BuildingList out;
    // Without an owner record there is nothing to ask about existing links, so the answer is an
    // empty list.
    if (!owner || !owner->info()) return out;
    // The city stands still for the whole pass: bring the crossing index up to it once,
    // and each candidate costs a look-up instead of a walk over the city.
    const bool indexed = LinkCrossings::enabled();
    LinkCrossings& index = LinkCrossings::Instance();
    if (indexed) index.Refresh();
    for (const auto& ref : buildings) {
        const ItemBuilding* b = ref.get();
        if (!b || b == owner) continue;
        // Pairs the owner already reports as linked are dropped before the crossing question is
        // asked. What remains keeps the order of the input list.
        if (owner->info()->IsLinkBuilding(b)) continue;
        if (indexed ? !index.CanLinkTwo(owner, b) : !IsCanLinkTwoBuilding(owner, b)) continue;
        out.push_back(ref);
    }
    return out;
}

// Works in two passes over the condition: the first switch sets the starting value or answers at
// once, the second judges each building. Distances are measured from the owner, or from the origin
// when it is null. Null comes back when no building satisfies the rule.
ItemBuilding* CityFun::GetBuildingsByConditional2(const ItemBuilding* owner,
                                                  const BuildingList& buildings,
                                                  BuildingCondition2 condition) {
    const glm::vec3 from = owner ? owner->position() : glm::vec3(0.0f);
    ItemBuilding* kept = nullptr;
    float best = 0.0f;
    switch (condition) {
        case BuildingCondition2::不限:
            return buildings.empty() ? nullptr : buildings.front().get();
        case BuildingCondition2::距离最近:
            best = 9999.0f;
            break;
        case BuildingCondition2::距离最远:
            // A building at distance 0 does not beat this start, so the measuring point itself is
            // not chosen as the farthest.
            best = 0.0f;
            break;
        case BuildingCondition2::score_Max:
            break;
        case BuildingCondition2::score_最低:
            best = 9999.0f;
            break;
        case BuildingCondition2::被进攻最多:
            // Below zero, so that a building with no attackers can still be picked when nobody is
            // attacked.
            best = -1.0f;
            break;
        case BuildingCondition2::没有被进攻:
            break;
        default:
            return nullptr;
    }
    for (const auto& ref : buildings) {
        ItemBuilding* b = ref.get();
        if (!b || !b->info()) continue;
        const BuildingInfo& info = *b->info();
        switch (condition) {
            case BuildingCondition2::距离最近: {
                const float d = glm::distance(from, b->position());
                if (d < best) best = d, kept = b;
                break;
            }
            case BuildingCondition2::距离最远: {
                const float d = glm::distance(from, b->position());
                if (d > best) best = d, kept = b;
                break;
            }
            case BuildingCondition2::score_Max:
                // Stops at the first full building, whereas GetBuildingsByBreak keeps walking and
                // ends with the last one.
                if (IsFull(info)) return b;
                break;
            case BuildingCondition2::score_最低:
                if (static_cast<float>(info.Score) < best)
                    best = static_cast<float>(info.Score), kept = b;
                break;
            case BuildingCondition2::被进攻最多:
                if (Attackers(info) > best) best = Attackers(info), kept = b;
                break;
            case BuildingCondition2::没有被进攻:
                if (info.LinkItemPassivity.empty()) kept = b;
                break;
            default:
                break;
        }
    }
    return kept;
}

// Chooses among the buildings the owner links to. The numbering of BreakCondition matters here: 0
// to 3 are the same-team rules and 4 to 6 the other-team rules, so reordering the enumeration
// would fill the pool with the wrong side.
ItemBuilding* CityFun::GetBuildingsByBreak(const ItemBuilding* owner, BreakCondition condition) {
    const int value = static_cast<int>(condition);
    if (value < 0 || value > 6 || !owner || !owner->info()) return nullptr;
    const int team = owner->info()->m_team();
    const bool sameTeam = value <= 3;
    BuildingList pool;
    for (const auto& ref : owner->info()->GetLinkItem()) {
        const BuildingInfo* info = Info(ref);
        // Comparing the two flags keeps team mates for the same-team rules and everyone else for
        // the others. Entries without info are left out, which lets the loop over the pool
        // dereference info() untested.
        if (info && (info->m_team() == team) == sameTeam) pool.push_back(ref);
    }
    ItemBuilding* kept = nullptr;
    float best = 0.0f;
    switch (condition) {
        case BreakCondition::同颜色Score最高:
        case BreakCondition::不同颜色Score最高:
        case BreakCondition::不同颜色被其他颜色进攻最多:
            best = -1.0f;
            break;
        case BreakCondition::同颜色Score最低:
        case BreakCondition::不同颜色Score最低:
            // A score of 999 or more is not picked by the lowest-score rules.
            best = 999.0f;
            break;
        default:
            break;
    }
    for (const auto& ref : pool) {
        ItemBuilding* b = ref.get();
        const BuildingInfo& info = *b->info();
        const float score = static_cast<float>(info.Score);
        switch (condition) {
            case BreakCondition::同颜色Score_Max:
                if (IsFull(info)) kept = b;
                break;
            case BreakCondition::同颜色Score最高:
            case BreakCondition::不同颜色Score最高:
                if (score > best) best = score, kept = b;
                break;
            case BreakCondition::同颜色Score最低:
            case BreakCondition::不同颜色Score最低:
                if (score < best) best = score, kept = b;
                break;
            case BreakCondition::同颜色Score_Max且不可穿过:
                if (IsFull(info) && info.m_UseLink() == 0) kept = b;
                break;
            case BreakCondition::不同颜色被其他颜色进攻最多:
                if (Attackers(info) > best) best = Attackers(info), kept = b;
                break;
        }
    }
    return kept;
}

// A null miss excludes nobody. Buildings without info still count, since only the position is
// read.
ItemBuilding* CityFun::FindNearestBuildingInfo(const ItemBuilding* miss, glm::vec3 pos) {
    float best = 99999.0f;
    ItemBuilding* kept = nullptr;
    for (const auto& ref : Data::Instance().m_itemBuildings) {
        ItemBuilding* b = ref.get();
        if (!b || b == miss) continue;
        const float d = glm::distance(b->position(), pos);
        if (d < best) best = d, kept = b;
    }
    return kept;
}

float CityFun::FindNearestBuildingInfoDis(const ItemBuilding* miss, glm::vec3 pos) {
    const ItemBuilding* b = FindNearestBuildingInfo(miss, pos);
    // With no building found the answer is 999, so a caller gets a number and not an error.
    return b ? glm::distance(b->position(), pos) : 999.0f;
}
