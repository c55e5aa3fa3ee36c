// Links: laying one, requests by building id, and the ground-plane crossing tests
// against obstacle footprints and building squares.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/LinkCrossings.h"
#include "game/battle/ItemObstacles.h"
#include "game/battle/ItemPitchLink.h"
#include "game/framework/MyDebug.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/util/CommonFunction.h"

// Lays and cuts links between buildings and tests ground segments against the city. A request by
// ids passes through Pair, then the rules of the sending team, then LinkBuilding, which repeats
// the refusal test and changes the building records. Path questions go to the LinkCrossings index,
// refreshed before each query, or to the full walk in CrossesCity when the index is disabled.
// Level state is read from Data, so requests succeed only while a level is loaded and not over.
bool CityFun::IsRefusedFullFriend(const ItemBuilding* building0, const ItemBuilding* building1) {
    const BuildingInfo& from = *building0->info();
    const BuildingInfo& to = *building1->info();
    // A computer team does not feed a full building of its own that cannot pass on.
    const bool targetPassesOn =
        to.m_UseLink() > 1 || (to.m_UseLink() == 1 && to.LinkItem.front().get() != building0);
    // Only teams above 1 can be refused. For two buildings of team 2 with the target at maxScore,
    // a target whose single link points back at building0 is refused, since that link is no
    // outlet; a single link to a third building, or two links, lets the request through.
    return from.m_team() > 1 && to.m_team() == from.m_team() && to.Score == to.maxScore &&
           !targetPassesOn;
}

bool CityFun::LinkBuilding(ItemBuilding* building0, ItemBuilding* building1) {
    if (!building0 || !building1 || !building0->info() || !building1->info()) return false;
    BuildingInfo& from = *building0->info();
    BuildingInfo& to = *building1->info();
    MyDebug::Log("LinkBuilding -> " + building1->gameObject().name());
    // A second link component for a linked pair would be recorded nowhere (the records
    // hold one link per target) and would send soldiers until the city ends.
    if (from.IsLinkBuilding(building1)) return false;
    // Tested before the reverse link is removed, so a refused request leaves both records as they
    // were.
    if (IsRefusedFullFriend(building0, building1)) {
        MyDebug::Log("LinkBuilding refused: " + std::string(kRefusedFullFriend));
        return false;
    }
    // Friends never feed each other in both directions; between different teams the opposite link
    // stays.
    if (from.m_team() == to.m_team() && to.IsLinkBuilding(building0)) to.RemoveLinkItem(building0);

    ItemPitchLink* link = ItemPitchLink::Create();
    if (!link) {
        MyDebug::LogWarning("LinkBuilding: the template \"ItemPitchLink\" is missing");
        return false;
    }
    const glm::vec3 p0 = building0->position();
    const glm::vec3 p1 = building1->position();
    const float d = glm::distance(p0, p1);
    engine::Transform& t = link->transform();
    // The link sits at the midpoint, turned along the pair, with the distance as its z scale:
    // buildings at z 0 and z 4 give a centre at z 2 and a scale of 4.
    t.SetPosition((p0 + p1) * 0.5f);
    t.SetEulerAngles({0.0f, CommonFunction::PostionToAngle(p0, p1), 0.0f});
    t.SetLocalScale({0.5f, 0.1f, d});
    link->ArrowLength(d);
    from.AddLinkItem(building0, building1, link);
    link->SetInit(building0, building1);
    return true;
}

bool CityFun::IsCrossing(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // The points are passed by value, so flattening them leaves the caller's positions alone.
    a.y = b.y = c.y = d.y = 0.0f;
    return CommonFunction::TryGetIntersectPoint(a, b, c, d);
}

namespace {

// Twice the signed area of the ground triangle p-q-r (x and z), in double precision so
// that points exactly on a line give exactly 0.
double Orient(glm::vec3 p, glm::vec3 q, glm::vec3 r) {
    // The sign tells the side of p-q on which r lies. In (x, z), p (0, 0), q (4, 0) and r (2, 3)
    // give 12; r (2, -3) gives -12.
    return (double(q.x) - p.x) * (double(r.z) - p.z) - (double(q.z) - p.z) * (double(r.x) - p.x);
}

// r, known to lie on the line through p and q, lies between them.
bool Within(glm::vec3 p, glm::vec3 q, glm::vec3 r) {
    // Both axes are compared because a line parallel to one axis has no extent on the other. The
    // bounds are inclusive, so an end point counts.
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.z, q.z) <= r.z &&
           r.z <= std::max(p.z, q.z);
}

}  // namespace

bool CityFun::IsTouching(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const double d1 = Orient(c, d, a), d2 = Orient(c, d, b);
    const double d3 = Orient(a, b, c), d4 = Orient(a, b, d);
    // A proper crossing needs the ends of each segment strictly on opposite sides of the other.
    // For a (0, 0), b (4, 0), c (2, -1), d (2, 1) the values are 4, -4, -4 and 4, so they cross.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // A zero means an end point lies on the other segment's line, and Within decides whether it is
    // on the segment itself. This also covers overlaps, where all four values are zero, and
    // single-point segments.
    return (d1 == 0 && Within(c, d, a)) || (d2 == 0 && Within(c, d, b)) ||
           (d3 == 0 && Within(a, b, c)) || (d4 == 0 && Within(a, b, d));
}

bool CityFun::CrossesCity(glm::vec3 p0, glm::vec3 p1, const ItemBuilding* skip0,
                          const ItemBuilding* skip1) {
    const Data& data = Data::Instance();
    std::array<glm::vec3, 4> v;  // V0, V1, V4, V5
    for (const auto& ref : data.m_itemObstacles) {
        const ItemObstacles* obstacle = ref.get();
        if (!obstacle || !obstacle->WorldFootprint(v)) continue;
        // The four pairs are the footprint's sides; 0-3 and 1-2 are its diagonals and are not
        // tested.
        if (IsCrossing(p0, p1, v[0], v[1]) || IsCrossing(p0, p1, v[2], v[3]) ||
            IsCrossing(p0, p1, v[0], v[2]) || IsCrossing(p0, p1, v[1], v[3]))
            return true;
    }
    const ConfigBuilding* config = ConfigBuilding::i();
    // Used as an offset from the centre, so a square is twice this wide: with 2, a building at x
    // 10 spans x 8 to 12.
    const float s = config ? config->m_Side : 2.0f;
    for (const auto& ref : data.m_itemBuildings) {
        const ItemBuilding* b = ref.get();
        // A link runs from centre to centre and would always cross the squares of its own two
        // ends, hence the skips. A null skip excludes nothing.
        if (!b || b == skip0 || b == skip1) continue;
        const glm::vec3 p = b->position();
        const glm::vec3 A = p + glm::vec3(s, 0, s), B = p + glm::vec3(s, 0, -s),
                        C = p + glm::vec3(-s, 0, -s), D = p + glm::vec3(-s, 0, s);
        if (IsCrossing(p0, p1, A, B) || IsCrossing(p0, p1, B, C) || IsCrossing(p0, p1, C, D) ||
            IsCrossing(p0, p1, D, A))
            return true;
    }
    return false;
}

bool CityFun::IsCanLinkTwoBuilding(const ItemBuilding* building0, const ItemBuilding* building1) {
    if (!building0 || !building1) return false;
    if (!LinkCrossings::enabled())
        return !CrossesCity(building0->position(), building1->position(), building0, building1);
    LinkCrossings& index = LinkCrossings::Instance();
    index.Refresh();
    return index.CanLinkTwo(building0, building1);
}

bool CityFun::IsCrossingLine(glm::vec3 p0, glm::vec3 p1, const ItemBuilding* buildingStart,
                             const ItemBuilding* buildingEnd) {
    // True here means blocked, the opposite sense of IsCanLinkTwoBuilding.
    if (!LinkCrossings::enabled()) return CrossesCity(p0, p1, buildingStart, buildingEnd);
    LinkCrossings& index = LinkCrossings::Instance();
    index.Refresh();
    return index.Crosses(p0, p1, buildingStart, buildingEnd);
}

bool CityFun::IsCrossingLine(const engine::Component& b0, const engine::Component& b1,
                             const ItemBuilding* buildingStart, const ItemBuilding* buildingEnd) {
    return IsCrossingLine(b0.transform().position(), b1.transform().position(), buildingStart,
                          buildingEnd);
}

bool CityFun::IsCanLink(const ItemBuilding* building0, const ItemBuilding* building1) {
    if (!building0 || !building1 || !building0->info() || !building1->info()) return false;
    // The target needs a spare link too, unlike in RequestLink, which counts only the sender's.
    return building0->info()->IsCanLink() && building1->info()->IsCanLink();
}

namespace {

// On success both pointers are non-null and distinct; otherwise the first failed test supplies the
// message.
engine::Expected<std::pair<ItemBuilding*, ItemBuilding*>> Pair(int fromId, int toId) {
    const Data& data = Data::Instance();
    if (!data.IsLoadingFishing) return engine::Fail("no level is being played");
    if (data.IsGameOver) return engine::Fail("the level is over");
    ItemBuilding* from = data.GetBuildingsById(fromId);
    ItemBuilding* to = data.GetBuildingsById(toId);
    if (!from) return engine::Fail("no building " + std::to_string(fromId));
    if (!to) return engine::Fail("no building " + std::to_string(toId));
    if (from == to) return engine::Fail("a building cannot link to itself");
    return std::make_pair(from, to);
}

}  // namespace

engine::Expected<void> CityFun::RequestLink(int fromId, int toId) {
    auto pair = Pair(fromId, toId);
    if (!pair) return engine::Fail(pair.error());
    auto [from, to] = *pair;
    const BuildingInfo& info = *from->info();
    const std::string names = std::to_string(fromId) + " to " + std::to_string(toId);
    if (info.IsLinkBuilding(to)) return engine::Fail("building " + names + " is linked already");
    // Nobody plays a neutral building: no finger and no robot lays its links.
    if (info.m_team() == 0)
        return engine::Fail("building " + std::to_string(fromId) + " belongs to nobody and sends no soldiers");
    // LinkBuilding tests neither path nor capacity, so both are enforced here. A player's building
    // with a score of 25 has a capacity of 2, and its third request fails.
    if (info.m_team() == 1) {
        // The finger's rules.
        if (IsCrossingLine(from->position(), to->position(), from, to))
            return engine::Fail("the path from building " + names +
                                " crosses an obstacle or a building");
        if (!info.IsCanLink())
            return engine::Fail("building " + std::to_string(fromId) + " uses all of its " +
                                std::to_string(info.Link()) + " links");
    }
    // LinkBuilding would refuse this as well, but its plain false could not carry the reason to
    // the caller.
    if (IsRefusedFullFriend(from, to)) return engine::Fail(kRefusedFullFriend);
    // Existing links and the full-friend case are ruled out above, which leaves the missing
    // template as the cause of a false.
    if (!LinkBuilding(from, to))
        return engine::Fail("the link could not be made (its template is missing)");
    return {};
}

engine::Expected<void> CityFun::RequestCut(int fromId, int toId) {
    auto pair = Pair(fromId, toId);
    if (!pair) return engine::Fail(pair.error());
    auto [from, to] = *pair;
    if (!from->info()->IsLinkBuilding(to))
        return engine::Fail("building " + std::to_string(fromId) + " does not link to " +
                            std::to_string(toId));
    // Only this direction is cut; a link from the target back to the source stays.
    from->info()->RemoveLinkItem(to);
    return {};
}
