// ItemProgress: the strength bar of the in-game screen, one stacked fill per team of
// m_rank sized by the team's share of all scores, and the judge of the level's end: no
// building of the player left is a loss, one team holding every building is the end
// (a win when that team is the player). It listens to "ItemProgressEventUIUpdate".
#pragma once

#include <any>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/framework/MyBehaviour.h"

class TeamShape;

class ItemProgress : public MyBehaviour {
  public:
    static constexpr const char* EventUIUpdate = "ItemProgressEventUIUpdate";

    std::vector<engine::Ref<engine::Image>> m_Buildings;  // fill images in display order
    std::vector<int> m_rank;                              // the team of each image
    // The team's shape of each image, for colour-blind players: placed in the middle of
    // the team's part of the bar, left out while that part is too narrow to hold it.
    std::vector<engine::Ref<TeamShape>> m_Shapes;

    void OnEventUIUpdate(const std::any& obj);
    void RegistEvent() override;
    void RemoveEvent() override;

    // The bar's fills for the teams of `rank` given the city's per-team sums (cumulative
    // shares; a team owning no building shows 0).
    static std::vector<float> Shares(const std::vector<int>& rank);
    // The live bar (the one made last), or nullptr.
    static ItemProgress* Live() { return s_live.get(); }
    // Makes sure a bar exists to judge the level's end: the template "ItemProgress"
    // under LayerWindowUI, or a bare bar without images when the template is missing.
    static ItemProgress* Ensure();
    // Makes `bar` the live one, the judge of the level's end (the in-game panel's own bar).
    static void Adopt(ItemProgress* bar) { s_live = bar; }

  protected:
    void OnStart() override;
    void Destroy() override;

  private:
    static constexpr float kShapeMinShare = 0.05f;
    // Team and total, as CityFun::GroupScore.
    using TeamTotals = std::vector<std::pair<int, std::int64_t>>;
    // Shares written into `shares` (its memory kept) from the totals `g`.
    static void FillShares(const std::vector<int>& rank, const TeamTotals& g, std::vector<float>& shares);
    void PlaceShapes(const std::vector<float>& shares);
    // Every score change asks the bar again: its totals and fills are worked out in lists
    // kept from call to call.
    TeamTotals m_scores;
    std::vector<float> m_shares;
    // The level is over: state cleared, soldiers forgotten, leftovers destroyed.
    static void EndLevel();
    static void ShowPanel(const char* name, bool win);
    static inline engine::Ref<ItemProgress> s_live;
};
