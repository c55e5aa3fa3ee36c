// The soldier: set-up, walking, meeting, arrival and the two registries.
#include "game/battle/TeamShape.h"
#include "game/battle/ItemHuman.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Data.h"
#include "game/battle/FbxAttack.h"
#include "game/battle/FbxDefence.h"
#include "game/battle/FbxXiaoBing.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemPitchLink.h"
#include "game/battle/TeamMaterial.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DestoryManager.h"
#include "game/util/KindPool.h"
#include "game/framework/LayerControl.h"
#include "game/resources/config/ConfigSpeed.h"
#include "game/util/CommonFunction.h"

namespace {

// Whether the soldier was added (false when it was listed already).
bool Enter(ItemHuman::HumanList& list, ItemHuman* human) {
    // The linear search keeps a soldier in a list at most once. AddLinkHuman depends on the false
    // result to avoid giving a listed soldier a second lane entry.
    const engine::Ref<ItemHuman> ref(human);
    if (std::find(list.begin(), list.end(), ref) != list.end()) return false;
    list.push_back(ref);
    return true;
}

// The erase keeps the remaining soldiers in order. Lane entries are numbered in that order, so
// moving the last one into the gap instead would make the sorted search and the plain list walk
// pick different opponents.
void Leave(ItemHuman::HumanList& list, ItemHuman* human) {
    auto it = std::find(list.begin(), list.end(), engine::Ref<ItemHuman>(human));
    if (it != list.end()) list.erase(it);
}

// The world-to-parent conversion of the soldiers' parent, computed once per frame: every
// soldier walks under the same layer, and inverting its matrix for each of them was the
// larger part of a frame of walking.
struct ParentSpace {
    engine::ObjectHandle parent;  // by handle: a new layer at a freed one's address is another
    long long frame = -1;
    glm::mat4 toLocal{1.0f};
    glm::quat toLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void Refresh(const engine::Transform* p) {
        const long long now = engine::Time::frameCount();
        const engine::ObjectHandle handle = p ? p->Handle() : engine::ObjectHandle{};
        // Both the parent and the frame must match. A parent moved later in the same frame is
        // therefore seen only from the next frame on; the initial frame of -1 forces the first
        // computation.
        if (handle == parent && now == frame) return;
        parent = handle;
        frame = now;
        toLocal = p ? p->worldToLocalMatrix() : glm::mat4(1.0f);
        toLocalRotation = p ? glm::inverse(p->rotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
};

// The world rotation that looks along `f` (normalised) with the world's up, as
// Transform::LookAt builds it.
glm::quat LookRotation(glm::vec3 f) {
    glm::vec3 r = glm::cross(glm::vec3(0, 1, 0), f);
    // Looking straight up or down leaves no sideways direction, and normalising a zero vector
    // would give NaN. For f = (0,1,0) the x axis stands in for up, and r becomes (0,0,1).
    if (glm::dot(r, r) < 1e-12f)
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    r = glm::normalize(r);
    // The columns are right, up and forward, so local +z maps onto `f`. That is why a speed of
    // (0,0,1) walks a soldier toward its target.
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

}  // namespace

// Soldiers still alive keep raw pointers to the lanes freed here. The new generation number makes
// IsMeetAt, MoveInLane and LeaveLane reject those pointers before following them.
void ItemHuman::ClearRegistries() {
    LinkHuman.clear();
    groupHuman.clear();
    Lanes.clear();
    ++LanesGeneration;
}

// The address may be kept: an unordered_map does not move its elements when it grows, so it holds
// until ClearRegistries.
ItemHuman::Lane* ItemHuman::LaneOf(int key) {
    auto it = Lanes.find(key);
    return it == Lanes.end() ? nullptr : &it->second;
}

// Walking from id 3 to id 12 gives 3012, and the way back gives 12003. Keys are distinct only
// while ids stay within 0 to 999; a building without a record counts as 0.
int ItemHuman::Key(const ItemBuilding& start, const ItemBuilding& end) {
    const int s = start.info() ? start.info()->id : 0;
    const int e = end.info() ? end.info()->id : 0;
    return s * 1000 + e;
}

int ItemHuman::CountOfTeam(int team) {
    // Uses find rather than the index operator, so asking about a team with no soldiers does not
    // create an empty list for it.
    auto it = groupHuman.find(team);
    return it == groupHuman.end() ? 0 : static_cast<int>(it->second.size());
}

ItemHuman* ItemHuman::Create() {
    static const std::string kTemplate = "ItemHuman";
    ItemHuman* human = KindPool<ItemHuman>::Take(kTemplate, LayerControl::Human.get());
    // A newly made soldier is not parked and already has its initial fields, so only a reused one
    // is renewed.
    if (human && human->m_parked) human->Renew();
    return human;
}

void ItemHuman::OnCreated() {
    if (engine::MeshRenderer* body = m_MeshRenderer.get()) m_templateMaterial = body->material();
}

// Has to reset each field that a life on the map can change; a field added to the class needs its
// line here, or the next soldier inherits the old value. m_poolKind stays, since it belongs to the
// pool and not to one life.
void ItemHuman::Renew() {
    gameObject().scene().Rejoin(this);
    m_parked = false;
    m_leaving = false;
    m_Start = nullptr;
    m_End = nullptr;
    m_Link = nullptr;
    m_humanType = HumanType::Noirmal;
    group = 0;
    m_Model = nullptr;
    m_Attack = nullptr;
    m_Defence = nullptr;
    m_moveSpeed = {0.0f, 0.0f, 1.0f};
    m_key = -1;
    m_lane = nullptr;
    m_laneGeneration = 0;
    m_laneAt = 0.0f;
    m_opposite = nullptr;
    m_oppositeGeneration = 0;
    m_oppositeKey = -1;
    // SetInit keeps the current material when the team has none, so without this the body could
    // still show the previous team's.
    if (engine::MeshRenderer* body = m_MeshRenderer.get()) body->SetMaterial(m_templateMaterial);
    if (auto* marker = GetComponent<DestoryManager>()) marker->RegistEvent();
}

void ItemHuman::Park(engine::Object& object) {
    ItemHuman& human = static_cast<ItemHuman&>(object);
    // Both registries find the soldier through a Ref, so it must leave them before its handle is
    // renewed below.
    human.RemoveGroupHuman();
    human.RemoveLinkHuman();
    // The figure and the part it still carries go back to their pools; a fallen figure or
    // a thrown part has left the soldier already.
    if (FbxXiaoBing* figure = human.m_Model.get(); figure && figure->transform().parent() == &human.transform()) {
        FbxADBase* part = human.m_Attack ? static_cast<FbxADBase*>(human.m_Attack.get())
                                         : static_cast<FbxADBase*>(human.m_Defence.get());
        // The part hangs under the figure, so it goes back first; otherwise the figure would take
        // it along into its own pool.
        if (part && part->transform().IsChildOf(&figure->transform())) part->Recycle();
        figure->Recycle();
    }
    if (auto* marker = human.GetComponent<DestoryManager>()) marker->RemoveEvent();
    human.m_parked = true;
    // Gone for whatever held it, as a destroyed one would be: references, its calls
    // waiting in the scheduler, its entries in the frame passes.
    human.gameObject().RenewHandle();
    human.RenewHandle();
    KindPool<ItemHuman>::Give(&human, LayerControl::Human.get());
}

void ItemHuman::SetInit(ItemBuilding* start, ItemBuilding* end, ItemPitchLink* link) {
    m_Start = start;
    m_End = end;
    m_Link = link;
    // Without both buildings and the source's record the soldier gets no team, no figure and no
    // place in the registries.
    if (!start || !end || !start->info()) return;
    if (engine::MeshRenderer* body = m_MeshRenderer.get())
        if (auto material =
                TeamMaterial::Get(&ConfigMaterial::m_Buildings, start->info()->m_team()))
            body->SetMaterial(std::move(material));
    m_humanType = start->info()->m_HumanType();
    group = start->info()->m_team();
    if (TeamShape* shape = m_Shape.get()) shape->SetTeam(group);
    // Must come before AddLinkHuman, because entering a lane reads the soldier's world position to
    // find its place in the order.
    transform().SetPosition(start->position());
    AddLinkHuman();
    AddGroupHuman();
    m_Model = CreateFbx(&transform(), group);
    DelayFunction::Static_RunFunctionForFixed(
        DelayFunction::VoidDelegate(this, &ItemHuman::StartRunning), &gameObject(), 1);
}

// Reads m_humanType, so SetInit has to set it first. An attack part goes on the figure's left, a
// defence part on its right, and a Noirmal soldier carries none.
FbxXiaoBing* ItemHuman::CreateFbx(engine::Transform* node, int team) {
    FbxXiaoBing* figure = team == 1 ? FbxXiaoBing::Create3(node) : FbxXiaoBing::Create(node, group);
    if (!figure) return nullptr;
    if (m_humanType == HumanType::Attack)
        m_Attack = FbxAttack::Create(figure->m_Left.get(), GetData().MainAttack());
    else if (m_humanType == HumanType::Defense)
        m_Defence = FbxDefence::Create(figure->m_Right.get(), GetData().MainDefencs());
    return figure;
}

void ItemHuman::ChangeLink(ItemBuilding* start, ItemBuilding* end, ItemPitchLink* link) {
    // Leaves the old direction first, since AddLinkHuman overwrites the key needed to find it. The
    // team registry is untouched because the team stays the same.
    RemoveLinkHuman();
    m_Start = start;
    m_End = end;
    m_Link = link;
    if (start) transform().SetPosition(start->position());
    AddLinkHuman();
}

bool ItemHuman::IsMeet() { return IsMeetAt(transform().position()); }

// Looks for one opponent among the soldiers walking from `end` to `start`. On a meeting both sides
// take the hit and the result is true, which makes Walk skip its step for that frame.
bool ItemHuman::IsMeetAt(glm::vec3 me) {
    const ItemBuilding* start = m_Start.get();
    const ItemBuilding* end = m_End.get();
    if (!start || !end) return false;
    const int key = Key(*end, *start);
    // The generation is compared before the cached lane is used, as the pointer may outlive its
    // lane. A null result is looked up again on each call, because the first opposing soldier may
    // create the lane at any time.
    if (!m_opposite || m_oppositeKey != key || m_oppositeGeneration != LanesGeneration) {
        m_opposite = LaneOf(key);
        m_oppositeKey = key;
        m_oppositeGeneration = LanesGeneration;
        if (!m_opposite) return false;
    }
    const Lane& lane = *m_opposite;
    if (!lane.sorted) {
        // Walked in place: nothing is changed before the first meeting, which ends the walk.
        for (const engine::Ref<ItemHuman>& ref : *lane.list) {
            ItemHuman* other = ref.get();
            // Soldiers of the same team can walk the link in both directions, and they pass
            // through each other.
            if (!other || other == this || other->group == group) continue;
            const glm::vec3 d = other->transform().position() - me;
            if (glm::dot(d, d) >= 1.0f) continue;
            BuckleBlood();
            other->BuckleBlood();
            BattleHooks::Call(BattleHooks::PlayAudioDic, "小人碰撞");
            return true;
        }
        return false;
    }
    const float at = me[lane.axis];
    // The window: the float difference grows with the other's coordinate, so the soldiers
    // less than 1.0 away on the axis stand together in the order.
    auto first = std::partition_point(lane.byPosition.begin(), lane.byPosition.end(),
                                      [at](const Lane::Entry& e) { return e.at - at <= -1.0f; });
    ItemHuman* met = nullptr;
    std::uint64_t metOrder = UINT64_MAX;
    // With `at` = 5.0 the window runs over coordinates above 4.0 and below 6.0. It only narrows
    // the choice; the full distance is still tested below, as the soldiers may be apart on the
    // other axes.
    for (auto e = first; e != lane.byPosition.end() && e->at - at < 1.0f; ++e) {
        // The lowest entry number wins, not the nearest soldier. If 7, 3 and 9 are all in reach, 3
        // is met, and 9 is skipped without reading its position.
        if (e->order >= metOrder) continue;
        ItemHuman* other = e->human;
        if (other == this || other->group == group) continue;
        const glm::vec3 d = other->transform().position() - me;
        if (glm::dot(d, d) >= 1.0f) continue;
        met = other;
        metOrder = e->order;
    }
    if (!met) return false;
    // The hits wait until the search is over: BuckleBlood can end in RemoveLinkHuman, which erases
    // lane entries or clears the lane and would invalidate the iterator.
    BuckleBlood();
    met->BuckleBlood();
    BattleHooks::Call(BattleHooks::PlayAudioDic, "小人碰撞");
    return true;
}

ItemHuman::Lane::Entry* ItemHuman::FindInLane(Lane& lane) {
    // Exact float comparison works here because m_laneAt and the entry's `at` are always written
    // with the same value. Several soldiers may share a coordinate, so the equal ones are scanned
    // for this soldier's pointer.
    auto e = std::lower_bound(lane.byPosition.begin(), lane.byPosition.end(), m_laneAt,
                              [](const Lane::Entry& x, float at) { return x.at < at; });
    for (; e != lane.byPosition.end() && e->at == m_laneAt; ++e)
        if (e->human == this) return &*e;
    return nullptr;
}

void ItemHuman::SortLane(Lane& lane) {
    lane.sorted = true;
    lane.byPosition.clear();
    // Numbering restarts at 0 in list order, so later entrants, which are appended to the list,
    // continue the same sequence.
    lane.entered = 0;
    for (const engine::Ref<ItemHuman>& ref : *lane.list) {
        ItemHuman* human = ref.get();
        if (!human) {
            ++lane.entered;  // keeps the numbers in list order
            continue;
        }
        human->m_lane = &lane;
        human->m_laneGeneration = LanesGeneration;
        human->m_laneAt = human->transform().position()[lane.axis];
        lane.byPosition.push_back(Lane::Entry{human->m_laneAt, lane.entered++, human});
    }
    // Entries with equal coordinates may end up in any order; this does not affect who is met,
    // since IsMeetAt decides by `order`.
    std::sort(lane.byPosition.begin(), lane.byPosition.end(),
              [](const Lane::Entry& a, const Lane::Entry& b) { return a.at < b.at; });
}

void ItemHuman::UnsortLane(Lane& lane) {
    // Entries hold raw pointers, so a soldier has to leave its lane before its object goes away.
    // Clearing m_lane turns later MoveInLane and LeaveLane calls into no-ops.
    for (const Lane::Entry& e : lane.byPosition) e.human->m_lane = nullptr;
    lane.byPosition.clear();
    lane.sorted = false;
}

// The caller must have just appended the soldier to the direction's list, so that the number taken
// here matches its place there.
void ItemHuman::EnterLane(Lane& lane) {
    m_lane = &lane;
    m_laneGeneration = LanesGeneration;
    m_laneAt = transform().position()[lane.axis];
    auto at = std::upper_bound(lane.byPosition.begin(), lane.byPosition.end(), m_laneAt,
                               [](float v, const Lane::Entry& x) { return v < x.at; });
    lane.byPosition.insert(at, Lane::Entry{m_laneAt, lane.entered++, this});
}

void ItemHuman::LeaveLane() {
    Lane* lane = m_lane;
    m_lane = nullptr;
    // After a generation change the lane no longer exists, so dropping the pointer is all that is
    // left to do.
    if (!lane || m_laneGeneration != LanesGeneration) return;
    if (Lane::Entry* e = FindInLane(*lane))
        lane->byPosition.erase(lane->byPosition.begin() + (e - lane->byPosition.data()));
}

// Soldiers of one direction walk alike, so a moved one is seldom more than a step out of
// its place.
void ItemHuman::MoveInLane() {
    Lane* lane = m_lane;
    if (!lane || m_laneGeneration != LanesGeneration) return;
    const float at = transform().position()[lane->axis];
    if (at == m_laneAt) return;
    // The entry is found by the old coordinate, so this has to happen before m_laneAt is
    // overwritten.
    Lane::Entry* e = FindInLane(*lane);
    if (!e) return;
    m_laneAt = at;
    e->at = at;
    Lane::Entry* const front = lane->byPosition.data();
    Lane::Entry* const back = front + lane->byPosition.size() - 1;
    // Swaps with neighbours until the order holds again. With 1.0, 2.0 and 3.0, a first soldier
    // moving to 2.5 trades places once, giving 2.0, 2.5, 3.0.
    while (e > front && (e - 1)->at > e->at) {
        std::swap(*(e - 1), *e);
        --e;
    }
    while (e < back && (e + 1)->at < e->at) {
        std::swap(*(e + 1), *e);
        ++e;
    }
}

// One hit of a meeting. A Noirmal soldier dies; an attack or defence soldier loses its part,
// becomes Noirmal and stands still for a second, so the next hit kills it, even during the stun.
void ItemHuman::BuckleBlood() {
    if (m_humanType == HumanType::Noirmal) {
        if (FbxXiaoBing* figure = m_Model.get()) {
            // The figure leaves the soldier, keeping its world place, so the death can play on
            // after the soldier is gone. Park recognises by the changed parent that it must not
            // recycle this figure.
            figure->transform().SetParent(transform().parent(), true);
            figure->ChangeAnimation(FBXAnimationClip::TIdle);
            figure->Death();
            figure->RecycleAfter(2.0f);
            figure->DeathMigration();
        }
        Reset();
        return;
    }
    FbxADBase* part = m_humanType == HumanType::Attack ? static_cast<FbxADBase*>(m_Attack.get())
                                                       : static_cast<FbxADBase*>(m_Defence.get());
    if (part) {
        part->transform().SetParent(transform().parent(), true);
        part->AddFroce();
    }
    m_humanType = HumanType::Noirmal;
    m_moveSpeed = glm::vec3(0.0f);
    if (FbxXiaoBing* figure = m_Model.get()) figure->ChangeAnimation(FBXAnimationClip::TIdle);
    DelayFunction::Static_RunFunctionForSeconds(
        DelayFunction::VoidDelegate(this, &ItemHuman::EndStun), &gameObject(), 1.0f);
}

void ItemHuman::EndStun() {
    m_moveSpeed = {0.0f, 0.0f, 1.0f};
    StartRunning();
}

void ItemHuman::StartRunning() {
    if (FbxXiaoBing* figure = m_Model.get()) figure->ChangeAnimation(FBXAnimationClip::TRunning);
}

void ItemHuman::Reset() {
    // Leaving the direction at once keeps other soldiers from meeting this one during the rest of
    // the frame.
    RemoveLinkHuman();
    // A second Reset in the same frame stops here, so the soldier is not queued for parking twice.
    if (m_leaving || gameObject().IsDestroyQueued()) return;
    // It stays on the map, and counted for its team, until the end of the frame.
    m_leaving = true;
    if (m_poolKind < 0) engine::Destroy(&gameObject());
    else gameObject().scene().AtFlush(this, &ItemHuman::Park);
}

void ItemHuman::AddLinkHuman() {
    if (!m_Start || !m_End) return;
    m_key = Key(*m_Start, *m_End);
    HumanList& list = LinkHuman[m_key];
    if (!Enter(list, this)) return;
    LeaveLane();  // a list emptied by hand leaves its soldiers in their lanes
    auto [it, made] = Lanes.try_emplace(m_key);
    Lane& lane = it->second;
    if (made) {
        // The pointer stays valid because lists are never erased singly from LinkHuman, only all
        // together with the lanes.
        lane.list = &list;
        const glm::vec3 walk = m_End->position() - m_Start->position();
        // A walk of (3, 0, -5) is sorted by z. The longer component spreads the soldiers out most,
        // which keeps the meeting window short.
        lane.axis = std::abs(walk.x) >= std::abs(walk.z) ? 0 : 2;
    }
    if (lane.sorted) EnterLane(lane);
    else if (list.size() >= kSortFrom) SortLane(lane);
}

void ItemHuman::RemoveLinkHuman() {
    // Works from the stored key rather than the buildings, which may have changed or gone since.
    // The -1 set at the end makes a repeated call harmless.
    if (m_key < 0) return;
    if (auto it = LinkHuman.find(m_key); it != LinkHuman.end()) Leave(it->second, this);
    LeaveLane();
    // Sorting starts at 16 and ends at 6, so a direction whose count hovers around one of the
    // limits is not sorted and unsorted over and over.
    if (Lane* lane = LaneOf(m_key); lane && lane->sorted && lane->list->size() <= kSortUntil)
        UnsortLane(*lane);
    m_key = -1;
}

void ItemHuman::AddGroupHuman() { Enter(groupHuman[group], this); }

void ItemHuman::RemoveGroupHuman() {
    if (auto it = groupHuman.find(group); it != groupHuman.end()) Leave(it->second, this);
}

void ItemHuman::Update() { Walk(engine::Time::deltaTime()); }

// One frame runs in a fixed order: look for a meeting, turn, step, renew the lane coordinate, then
// test for arrival.
void ItemHuman::Walk(float dt) {
    ItemBuilding* end = m_End.get();
    // m_leaving matters here because another soldier's walk may already have removed this one
    // earlier in the frame.
    if (!m_Start || !end || m_leaving || gameObject().IsDestroyQueued()) return;
    engine::Transform& t = transform();
    const glm::vec3 from = t.position();
    if (IsMeetAt(from)) return;
    // Turn toward the target and step along the soldier's own frame: the same as LookAt
    // then Translate in Self space, with the parent's conversion shared by all soldiers.
    static ParentSpace space;
    space.Refresh(t.parent());
    const glm::vec3 target = end->position();
    const glm::vec3 toTarget = target - from;
    const float length2 = glm::dot(toTarget, toTarget);
    glm::quat rotation;
    // Too close to the target there is no direction to normalise, and dividing by the length would
    // produce invalid numbers.
    if (length2 > 1e-12f) {
        rotation = LookRotation(toTarget / std::sqrt(length2));
        t.SetLocalRotation(space.toLocalRotation * rotation);
    } else {
        rotation = t.rotation();  // on the target: keep facing as before
    }
    const ConfigSpeed* speed = ConfigSpeed::i();
    // At speed 2.0 and dt 0.02 a step is 0.04 long. While stunned m_moveSpeed is zero, so the
    // soldier still turns but stays in place.
    const glm::vec3 to = from + rotation * (m_moveSpeed * (dt * (speed ? speed->m_Human : 2.0f)));
    t.SetLocalPosition(glm::vec3(space.toLocal * glm::vec4(to, 1.0f)));
    // Has to follow the position change; with a stale coordinate, opponents could miss this
    // soldier in their window.
    MoveInLane();
    const glm::vec3 left = target - to;
    // Compares squares to spare the root: arrival means less than 0.3 from the target after the
    // step.
    if (glm::dot(left, left) >= 0.3f * 0.3f) return;

    BuildingInfo* info = end->info();
    if (!info) {
        Reset();
        return;
    }
    // A building with room for this team takes one point and uses up the soldier.
    if (!info->IsMax(group)) {
        info->AddScoreTeam(1, group, m_humanType, m_Start.get());
        Reset();
    } else if (info->m_UseLink() > 0) {
        const engine::Ref<ItemBuilding> next = CommonFunction::RandomItemByList(info->LinkItem);
        // The full building becomes the new source, and ChangeLink places the soldier at its
        // position before the next walk.
        ChangeLink(end, next.get(), m_Link.get());
    } else {
        // Full and without outgoing links: the soldier leaves without adding to the score.
        Reset();
    }
}
