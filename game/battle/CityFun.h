// CityFun: the battle's static operations, one class over three source files:
//   [SECTION] city loading      CityFun.cpp: LoadingCity with every step in its order,
//             the creation of buildings and obstacles, floors by score
//   [SECTION] links             CityFunLinks.cpp: laying a link, the capacity test and
//             the ground-plane crossing tests against obstacles and building squares
//   [SECTION] target queries    CityFunQueries.cpp: team totals, colour filters, pick and
//             cut rules, nearest building
// Everything reads the level state of Data and holds nothing between calls.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Expected.h"
#include "engine/core/Ref.h"
#include "game/battle/TargetConditions.h"

namespace engine {
class Component;
}
class BuildingInfo;
class CityInfo;
class HeadInfo;
class ItemBuilding;
class ObstaclesInfo;

class CityFun {
  public:
    using BuildingList = std::vector<engine::Ref<ItemBuilding>>;
    // Team totals in the order each team's first building appears in the city.
    using GroupScore = std::vector<std::pair<int, std::int64_t>>;  // team, total: wider than a score

    // ======================================================================================
    // [SECTION] city loading
    // ======================================================================================
    // Loads `cityInfo` as level number `i` (a drawn level, IsDrawnLevel, plays a random
    // level from 50 to 144 instead, shown as `i`). Without a description, or with one that Check()
    // refuses (one log line), it stops after setting Data.LevelID and the previous level
    // state stays.
    static bool LoadingCity(std::shared_ptr<CityInfo> cityInfo, int i);
    // LoadingCity without the draw: `cityInfo` plays as level `i` whatever the number (the
    // level editor's city, which may be a level the game's table does not list yet).
    static bool LoadingCityAsGiven(std::shared_ptr<CityInfo> cityInfo, int i);
    // Whether level `i` has no description of its own and draws one at load time: above
    // 146 and without a row of the level-path table (a level the editor saved as 147 has
    // one and plays by its number).
    static bool IsDrawnLevel(int i);
    // The description of level `i` through the level-path table, or null (logged).
    static std::shared_ptr<CityInfo> LoadCityInfo(int i);
    // The level-path lookup and LoadingCity together: what starts level `i`. False (and
    // the previous state kept) when nothing was loaded.
    static bool LoadLevel(int i);
    static ItemBuilding* CreateItemBuilding(const std::shared_ptr<BuildingInfo>& info);
    static void CreateItemObstacles(const std::shared_ptr<ObstaclesInfo>& info, int index);
    // Floors for a score: k + 1 for the first threshold k of ConfigBuilding.Score at or
    // above the score; 1 when none is.
    static int ScoreChangeHeight(int score);

    // ======================================================================================
    // [SECTION] links
    // ======================================================================================
    // Why a link request was not carried out (empty when it was).
    static constexpr const char* kRefusedFullFriend =
        "the target is a full building of the same computer team";
    // Lays a link from building0 to building1. Nothing happens (false) when building0
    // links to building1 already. Refused (false, logged) for a computer team feeding a
    // full building of its own that cannot pass soldiers on.
    static bool LinkBuilding(ItemBuilding* building0, ItemBuilding* building1);
    // The straight segment between the two buildings crosses no obstacle and no other building.
    static bool IsCanLinkTwoBuilding(const ItemBuilding* building0, const ItemBuilding* building1);
    // The segment between two world points crosses an obstacle or a building other than
    // buildingStart and buildingEnd (either may be none). The drag-point form of the
    // touch input calls this with its points' world positions.
    static bool IsCrossingLine(glm::vec3 p0, glm::vec3 p1, const ItemBuilding* buildingStart,
                               const ItemBuilding* buildingEnd);
    // The drag-point form: the segment between the world positions of two drag points
    // (the touch input's ItemPitchBuild, seen here as the components they are, so the
    // battle needs nothing of the input layer above it).
    static bool IsCrossingLine(const engine::Component& b0, const engine::Component& b1,
                               const ItemBuilding* buildingStart, const ItemBuilding* buildingEnd);
    // Segment a-b crosses segment c-d on the ground plane (y ignored); a touch at an end
    // point does not count.
    static bool IsCrossing(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    // Segment a-b meets segment c-d on the ground plane (y ignored): they cross, touch at
    // an end point, one ends on the other, or they overlap along one line. A segment may
    // be a single point. The cutting trail uses it: a finger that reaches a link cuts it.
    static bool IsTouching(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    // Both buildings hold fewer outgoing links than their capacity.
    static bool IsCanLink(const ItemBuilding* building0, const ItemBuilding* building1);
    // A link asked for by building ids (automation, replays), through the rules of the
    // one who would lay it: from a player's building those of the finger (a clear path,
    // capacity left, not linked yet), from any other the robots' (not linked yet); then
    // LinkBuilding with its own refusal. The failure names the reason.
    static engine::Expected<void> RequestLink(int fromId, int toId);
    // A cut asked for by building ids: the source's record removes its link to the target.
    static engine::Expected<void> RequestCut(int fromId, int toId);

    // ======================================================================================
    // [SECTION] target queries
    // ======================================================================================
    static GroupScore GetGroupScore();
    // The same totals written into `into` (its memory kept), for callers asked every frame.
    static void GetGroupScore(GroupScore& into);
    // The other team with the highest (lowest) total, or -1.
    static int GetMaxScoreColor(int team);
    static int GetLowScoreColor(int team);
    // Candidates by colour, in city order: `不限` every building of the level (a copy of
    // its list), a value outside the enumeration none.
    static BuildingList GetBuildingsByConditional(int team, BuildingColorCondition condition);
    // The members of `buildings` the owner may link to: not itself, not linked yet, clear path.
    static BuildingList CanLinkList(const ItemBuilding* owner, const BuildingList& buildings);
    // Tests the segment against every obstacle side, then every building square except
    // the two given; true at the first crossing. The plain walk over the whole city, which
    // the crossing index (LinkCrossings) answers like.
    static bool CrossesCity(glm::vec3 p0, glm::vec3 p1, const ItemBuilding* skip0,
                            const ItemBuilding* skip1);
    // One building of `buildings` by a pick rule, or nullptr.
    static ItemBuilding* GetBuildingsByConditional2(const ItemBuilding* owner,
                                                    const BuildingList& buildings,
                                                    BuildingCondition2 condition);
    // One of the owner's link targets to cut by a cut rule, or nullptr.
    static ItemBuilding* GetBuildingsByBreak(const ItemBuilding* owner, BreakCondition condition);
    // The building nearest to `pos` other than `miss` (which may be none), or nullptr;
    // its distance, or 999 when there is none.
    static ItemBuilding* FindNearestBuildingInfo(const ItemBuilding* miss, glm::vec3 pos);
    static float FindNearestBuildingInfoDis(const ItemBuilding* miss, glm::vec3 pos);

    // ======================================================================================
    // [SECTION] main menu and cosmetics  CityFunCosmetics.cpp: the Head table's gifts and
    //           video offers, and the rows' persisted ownership
    // ======================================================================================
    // Leaves the level or the results panel for the main menu: the menu opens, the camera
    // glides to the main view, the level's screens go, the 3D menu objects show, the gold
    // counter too, the chosen models are announced again, the tutorial and its fingers
    // end, and ground touches stop cutting. The level state stays until the next load.
    static void GoMain();
    // The next row to give away: for rank 1 to 20, sheets 1, 2, 3 in turn, the first row
    // of that rank not owned yet, in sheet order. Maps (sheet 4) are never given.
    static std::optional<HeadInfo> GetNeedUnlockInfo();
    // The rows offered for a video: per sheet 1 to 3 its lowest-ranked row still locked,
    // when that rank is 5 or less.
    static std::vector<HeadInfo> GetNewAdInfo();
    // The gift of every fifth city: stores the next row as owned and opens its unlock
    // announcement (BattleHooks::OpenUnlockPanel); nothing when none is left.
    static void UnlockFBX();
    // The same for a row chosen already (the win panel stores it with the win).
    static void UnlockFBX(const HeadInfo& row);
    // A row's ownership key: its type followed by its id ("Head3").
    static std::string HeadLocalKey(const HeadInfo& info);
    // Owned: the persisted flag, by default the row's m_Islock.
    static bool IsHeadOwned(const HeadInfo& info);
    // Ownership only grows: the flag is written true, never false.
    static void SetHeadOwned(const HeadInfo& info);

  private:
    // Steps 3 on of LoadingCity: the description given, as level `i`.
    static bool LoadDescription(std::shared_ptr<CityInfo> cityInfo, int i);
    // The computer-team refusal of LinkBuilding.
    static bool IsRefusedFullFriend(const ItemBuilding* building0, const ItemBuilding* building1);
};
