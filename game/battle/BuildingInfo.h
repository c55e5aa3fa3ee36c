// BuildingInfo: one building of a city. The stored half is the level description (copied
// by Clone); the run-time half is the building's live score, team, floors and links,
// kept in step with its component and its label through the bus event
// "EventUIUpdateItemBuilding" followed by the id. The score and team setters carry the
// capture rules; the link lists are kept consistent in both records of a link.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/battle/HumanType.h"

class ItemBuilding;
class ItemPitchLink;

class BuildingInfo {
  public:
    using BuildingRef = engine::Ref<ItemBuilding>;
    using LinkEntry = std::pair<BuildingRef, engine::Ref<ItemPitchLink>>;

    static constexpr const char* EventUIUpdate = "EventUIUpdateItemBuilding";
    // Start scores and caps run from 0 to kScoreLimit. Within them a score, a growth step
    // or an arrival never comes near the integer limits, and a city's thousand buildings
    // sum to under 2^31 (the team totals are summed wider all the same).
    static constexpr int kScoreLimit = 1000000;

    // --- stored: the description --------------------------------------------------------
    int team = 0;  // team at the start of the level
    int type = 0;  // a HumanType value
    int id = 0;    // unique in the city, 0 to 999
    int startScore = 0;
    int maxScore = 0;        // the score setter refuses anything above it
    bool isMystery = false;  // editor flags; no battle rule reads them
    bool isFlying = false;
    glm::vec3 m_Pos{0.0f};  // local position under the Buildings layer

    // --- run time -----------------------------------------------------------------------
    std::vector<BuildingRef> LinkItem;           // targets, oldest link first
    std::vector<BuildingRef> LinkItemPassivity;  // sources whose links point here
    std::vector<LinkEntry> LinkItemLink;         // the link component of each target
    BuildingRef m_Owner;
    int height = 0;
    int Score = 0;
    int _team = 0;

    // A new record with the stored fields copied and empty run-time fields.
    static std::shared_ptr<BuildingInfo> Clone(const BuildingInfo& info);
    // Brings startScore and maxScore into 0 to kScoreLimit: what was changed ("startScore
    // 2147483647 is outside 0 to 1000000; played as 1000000"), or empty when nothing was.
    std::string BoundScores();
    // Score to startScore and team to `team` through the setters (events, cap), links emptied.
    void Init();

    // --- properties ---------------------------------------------------------------------
    // Write: the setter: raises "ItemProgressEventUIUpdate" and the display event, stores
    // the value only when it is not above maxScore (no lower bound), then the floors.
    int m_Score() const { return Score; }
    void Set_m_Score(int v);
    // Plain write of the score (zeroing at the end of a level).
    void Set_m_Score2(int v) { Score = v; }
    int m_team() const { return _team; }
    // Write: a team change with its sounds, tutorial and tree calls, the display event
    // and the per-team lists rebuilt; nothing when the team is already `v`.
    void Set_m_team(int v);
    int m_height() const { return height; }
    void Set_m_height(int v) { height = v; }
    ItemBuilding* owner() const;
    // Link capacity: 3 from a score of 30, 1 below 10, otherwise 2.
    int Link() const;
    int m_UseLink() const { return static_cast<int>(LinkItem.size()); }
    bool IsCanLink() const { return m_UseLink() < Link(); }
    bool IsMax(int team) const { return team == _team && Score == maxScore; }
    bool IsCanBattle() const { return Score > 0; }
    HumanType m_HumanType() const { return static_cast<HumanType>(type); }
    // "Max" at or above maxScore, else the score in digits.
    std::string DesScore() const;

    void AddScoreNormal(int i) { Set_m_Score(Score + i); }
    // `count` soldiers of `team` and kind `type`, sent by `building`, arrive.
    void AddScoreTeam(int count, int team, HumanType type, ItemBuilding* building);
    // Brings `height` in step with the score; a lost floor during play shows the
    // floor-drop effect and plays "建筑楼层降低".
    void UpdataHegiht();

    // --- links --------------------------------------------------------------------------
    // Records an outgoing link from `onwer` (this record's building) to `other`; a
    // same-team reverse link of `other` is removed first. Nothing when already linked.
    void AddLinkItem(ItemBuilding* onwer, ItemBuilding* other, ItemPitchLink* link);
    // Removes the outgoing link to `item` and destroys its component.
    void RemoveLinkItem(ItemBuilding* item);
    bool IsLinkBuilding(const ItemBuilding* item) const;
    std::vector<BuildingRef> GetLinkItem() const { return LinkItem; }
    void AddLinkItemPassivity(ItemBuilding* item);
    void RemoveLinkItemPassivity(ItemBuilding* item);
    std::vector<BuildingRef>& GetLinkItemPassivity() { return LinkItemPassivity; }
    // The link component of the outgoing link to `item`, or nullptr.
    ItemPitchLink* GetLink(const ItemBuilding* item) const;
    void SetBuildingLinkHalf(ItemBuilding* building);
    void SetBuildingLinkOverall(ItemBuilding* building);

    // The display event of this building: "EventUIUpdateItemBuilding" + id, built once
    // per id rather than at every score write.
    const std::string& EventUIUpdateName() const;
    void RaiseUIUpdate() const;

  private:
    mutable std::string eventName_;
    mutable int eventNameId_ = -1;
};
