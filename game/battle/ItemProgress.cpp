// The strength bar and the end of a level.
#include "game/battle/ItemProgress.h"

#include "game/battle/BattleHooks.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemHuman.h"
#include "game/battle/TeamShape.h"
#include "game/framework/DestoryManager.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

namespace {

// Points into `g` itself, so the result lasts only until that list changes. Null means the team
// has no entry, which the callers keep apart from an entry whose sum is 0.
const std::int64_t* Find(const CityFun::GroupScore& g, int team) {
    for (const auto& [t, sum] : g)
        if (t == team) return &sum;
    return nullptr;
}

}  // namespace

void ItemProgress::RegistEvent() {
    s_live = this;
    DispathMethod::registerEvent(EventUIUpdate,
                                 MethodDelgate(this, &ItemProgress::OnEventUIUpdate));
}

void ItemProgress::Destroy() {
    // A bar that registered or was adopted later keeps its place; only the live bar itself clears
    // the pointer.
    if (s_live.get() == this) s_live = nullptr;
}

ItemProgress* ItemProgress::Ensure() {
    if (ItemProgress* bar = s_live.get()) return bar;
    if (auto* bar = CommonFunction::InstanceTemplate<ItemProgress>(
            "ItemProgress", LayerControl::LayerWindowUI.get()))
        return bar;
    engine::GameObject* holder =
        CommonFunction::CreateSceneObject("ItemProgress", LayerControl::LayerWindowUI.get());
    // A bare bar has empty lists, so an update draws nothing, yet it still judges the end of the
    // level.
    return holder ? holder->AddComponent<ItemProgress>() : nullptr;
}

void ItemProgress::RemoveEvent() {
    DispathMethod::removeEvent(EventUIUpdate, MethodDelgate(this, &ItemProgress::OnEventUIUpdate));
}

// Draws the bar once at the start instead of waiting for the first score event; the handler
// ignores its argument.
void ItemProgress::OnStart() { OnEventUIUpdate({}); }

std::vector<float> ItemProgress::Shares(const std::vector<int>& rank) {
    std::vector<float> shares;
    FillShares(rank, CityFun::GetGroupScore(), shares);
    return shares;
}

// Takes two passes, since the total must be known before any division. With rank {1, 2, 3} and
// sums 30 for team 1 and 10 for team 3, the shares become 0.75, 0 and 1. Teams missing from `rank`
// do not count towards the total.
void ItemProgress::FillShares(const std::vector<int>& rank, const TeamTotals& g, std::vector<float>& shares) {
    shares.assign(rank.size(), 0.0f);
    float total = 0.0f;
    for (std::size_t i = 0; i < rank.size(); ++i) {
        const std::int64_t* sum = Find(g, rank[i]);
        shares[i] = sum ? static_cast<float>(*sum) : 0.0f;
        total += shares[i];
    }
    // Cumulative shares; with nothing to share (every sum 0) the bar shows empty.
    float running = 0.0f;
    for (std::size_t i = 0; i < rank.size(); ++i) {
        running += shares[i];
        shares[i] = total != 0.0f ? running / total : 0.0f;
        // A team without an entry must show 0, not the running sum of the teams before it.
        if (!Find(g, rank[i])) shares[i] = 0.0f;
    }
}

void ItemProgress::OnEventUIUpdate(const std::any&) {
    Data& data = GetData();
    // Once IsGameOver is set, later update events stop here, so the level is not judged again.
    if (!data.IsLoadingFishing || data.IsGameOver) return;
    CityFun::GetGroupScore(m_scores);
    FillShares(m_rank, m_scores, m_shares);
    for (std::size_t i = 0; i < m_shares.size() && i < m_Buildings.size(); ++i)
        CommonFunction::SetFillAmount(m_Buildings[i].get(), m_shares[i]);
    PlaceShapes(m_shares);

    // Only the live bar judges: two bars (one made by loading, one of the in-game panel)
    // would open two results panels. What it judges is read before the level ends, whose
    // clearing raises events of its own.
    if (s_live.get() != this) return;
    // An empty score list also has no entry for team 1, so it counts as a loss and not as one team
    // left.
    const bool playerHolds = Find(m_scores, 1) != nullptr;
    const bool oneTeamLeft = m_scores.size() == 1;
    const int lastTeam = oneTeamLeft ? m_scores.front().first : 0;
    if (!playerHolds) {
        // Set before EndLevel, so that an update event raised by the clearing is turned away at
        // the top of OnEventUIUpdate.
        data.IsGameOver = true;
        data.m_LevelResult = LevelResult::Lost;
        EndLevel();
        ShowPanel("PanelLost", false);
    }
    if (oneTeamLeft) {
        data.IsGameOver = true;
        EndLevel();
        if (lastTeam == 1) {
            data.m_LevelResult = LevelResult::Win;
            ShowPanel("PanelWin", true);
            BattleHooks::Call(BattleHooks::SendWinLevel, data.CityInxde);
        }
    }
}

void ItemProgress::PlaceShapes(const std::vector<float>& shares) {
    // The fills are cumulative: team i's part runs from the end of the last team before it
    // that holds anything to its own share.
    float from = 0.0f;
    // With shares 0.75, 0 and 1 the first shape is centred at 0.375, the second is hidden and the
    // third is centred at 0.875.
    for (std::size_t i = 0; i < shares.size(); ++i) {
        TeamShape* shape = i < m_Shapes.size() ? m_Shapes[i].get() : nullptr;
        const float to = shares[i];
        if (shape) {
            const bool fits = to - from >= kShapeMinShare;
            shape->gameObject().SetActive(fits);
            if (fits) {
                if (auto* rect = dynamic_cast<engine::RectTransform*>(&shape->transform()))
                    rect->SetAnchors({(from + to) * 0.5f, 0.5f}, {(from + to) * 0.5f, 0.5f});
                shape->SetTeam(m_rank[i]);
            }
        }
        // A share of 0 marks a team that holds nothing; taking it over would start the next team's
        // part at the left edge again.
        if (to > 0.0f) from = to;
    }
}

void ItemProgress::EndLevel() {
    Data::Instance().ClearData();
    ItemHuman::ClearRegistries();
    DestoryManager::DispathEvent(DestoryEvent::重启销毁);
}

void ItemProgress::ShowPanel(const char* name, bool win) {
    engine::GameObject* panel =
        CommonFunction::InstanceTemplate(name, LayerControl::LayerWindowUI.get());
    // The level has already ended by now, so a missing template costs only the panel and its hook.
    if (!panel) return;
    panel->SetActive(true);
    BattleHooks::Call(BattleHooks::InitResultPanel, *panel, win);
}
