// ItemHuman: a soldier walking a link from its source building to the target. It keeps
// the team and kind it was created with; meets opposing soldiers head-on on the same pair
// of buildings, reinforces or wears down the building it reaches, and passes on along a
// link of a full own building. Two static registries count the soldiers: LinkHuman by
// direction (first id x 1000 + second id) and groupHuman by team. Beside LinkHuman each
// direction keeps its soldiers sorted along its walk, so a soldier looks for a meeting only
// among those of the opposite direction that stand within reach. Soldiers come from a
// pool: one that leaves is parked at the end of its frame (where a destroyed one would go)
// and is taken again as a new one, its figure and part back in their own pools.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/HumanType.h"
#include "game/framework/MyBehaviour.h"

class ItemBuilding;
class ItemPitchLink;
class FbxXiaoBing;
class FbxAttack;
class FbxDefence;
class TeamShape;

class ItemHuman : public MyBehaviour {
  public:
    using HumanList = std::vector<engine::Ref<ItemHuman>>;

    engine::Ref<engine::MeshRenderer> m_MeshRenderer;  // body in the team's material
    engine::Ref<TeamShape> m_Shape;                    // the team's shape, for colour-blind players
    engine::Ref<ItemBuilding> m_Start;
    engine::Ref<ItemBuilding> m_End;
    engine::Ref<ItemPitchLink> m_Link;
    HumanType m_humanType = HumanType::Noirmal;
    int group = 0;  // the team at creation; never changes
    engine::Ref<FbxXiaoBing> m_Model;
    engine::Ref<FbxAttack> m_Attack;
    engine::Ref<FbxDefence> m_Defence;
    glm::vec3 m_moveSpeed{0.0f, 0.0f, 1.0f};  // forward while walking, zero while stunned
    int m_poolKind = -1;  // the soldier pool's bookkeeping

    // Soldiers by direction key, and by team. Lists are kept (possibly empty) once made.
    static inline std::unordered_map<int, HumanList> LinkHuman;
    static inline std::unordered_map<int, HumanList> groupHuman;
    // Empties both registries (a city loads, a level ends).
    static void ClearRegistries();
    // The direction key of a walk from `start` to `end`.
    static int Key(const ItemBuilding& start, const ItemBuilding& end);
    // Soldiers of a team on the map.
    static int CountOfTeam(int team);

    // A soldier of "ItemHuman" under the Human layer, parked or new, or nullptr.
    static ItemHuman* Create();

    void SetInit(ItemBuilding* start, ItemBuilding* end, ItemPitchLink* link);
    FbxXiaoBing* CreateFbx(engine::Transform* node, int team);
    void ChangeLink(ItemBuilding* start, ItemBuilding* end, ItemPitchLink* link);
    bool IsMeet();
    void BuckleBlood();
    void Reset();
    void AddLinkHuman();
    void RemoveLinkHuman();
    void AddGroupHuman();
    void RemoveGroupHuman();

    // One frame of walking (the per-frame step, callable directly).
    void Walk(float dt);

  protected:
    void OnCreated() override;
    void Update() override;
    void Destroy() override {
        RemoveGroupHuman();
        RemoveLinkHuman();
    }

  private:
    // The soldiers of one direction, in the order of one world coordinate (x or z, whichever
    // the first soldier's walk changes more). Two soldiers closer than 1.0 are closer than
    // 1.0 on that coordinate too (the float difference is the meeting test's own), so a
    // meeting is looked for only in a window of the order; `order` numbers the soldiers as
    // they entered the direction's list, so the window's first in list order is the one the
    // list itself would give. A soldier moves only in SetInit, ChangeLink and Walk, and each
    // of them updates its coordinate here.
    struct Lane {
        struct Entry {
            float at;             // the soldier's world coordinate on `axis`
            std::uint64_t order;  // when it entered the direction's list
            ItemHuman* human;
        };
        HumanList* list = nullptr;  // the direction's list in LinkHuman
        int axis = 0;               // 0: x, 2: z
        // Sorting pays only on a crowded direction: a lane is kept while its list holds
        // many soldiers (from kSortFrom on, until it falls to kSortUntil), and a short list
        // is walked whole, as before.
        bool sorted = false;
        std::uint64_t entered = 0;
        std::vector<Entry> byPosition;  // ascending `at`, while sorted
    };
    static constexpr std::size_t kSortFrom = 16;
    static constexpr std::size_t kSortUntil = 6;
    // By direction key, as LinkHuman. A lane stays where it is until the registries are
    // emptied, which counts a new generation: soldiers keep their lanes by address.
    static inline std::unordered_map<int, Lane> Lanes;
    static inline std::uint64_t LanesGeneration = 0;
    // The lane under `key`, null when no soldier has walked that direction since the
    // registries were emptied.
    static Lane* LaneOf(int key);

    void StartRunning();
    void EndStun();
    // IsMeet with the soldier's world position, read once by the frame's walk.
    bool IsMeetAt(glm::vec3 me);
    static void SortLane(Lane& lane);
    static void UnsortLane(Lane& lane);
    void EnterLane(Lane& lane);
    void LeaveLane();
    void MoveInLane();
    Lane::Entry* FindInLane(Lane& lane);
    int m_key = -1;  // the LinkHuman key the soldier is listed under, -1 when none
    Lane* m_lane = nullptr;  // its sorted lane (of generation m_laneGeneration), or null
    std::uint64_t m_laneGeneration = 0;
    float m_laneAt = 0.0f;  // the coordinate this soldier is sorted by in its lane
    // The opposite direction's lane as last found, under m_oppositeKey.
    Lane* m_opposite = nullptr;
    std::uint64_t m_oppositeGeneration = 0;
    int m_oppositeKey = -1;
    // Taken from the pool: every field as a new soldier has it, new handles, the restart
    // group joined again.
    void Renew();
    // The end of the frame it left in: out of the registries, figure and part to their
    // pools, parked.
    static void Park(engine::Object& human);
    bool m_leaving = false;  // left (Reset) and waiting for the end of the frame
    bool m_parked = false;
    std::shared_ptr<engine::Material> m_templateMaterial;  // the body's as the template made it
};
