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
    if (s_live.get() == this) s_live = nullptr;
}

ItemProgress* ItemProgress::Ensure() {
    if (ItemProgress* bar = s_live.get()) return bar;
    if (auto* bar = CommonFunction::InstanceTemplate<ItemProgress>(
            "ItemProgress", LayerControl::LayerWindowUI.get()))
        return bar;
    engine::GameObject* holder =
        CommonFunction::CreateSceneObject("ItemProgress", LayerControl::LayerWindowUI.get());
    return holder ? holder->AddComponent<ItemProgress>() : nullptr;
}

void ItemProgress::RemoveEvent() {
    DispathMethod::removeEvent(EventUIUpdate, MethodDelgate(this, &ItemProgress::OnEventUIUpdate));
}

void ItemProgress::OnStart() { OnEventUIUpdate({}); }

std::vector<float> ItemProgress::Shares(const std::vector<int>& rank) {
    const CityFun::GroupScore g = CityFun::GetGroupScore();
    std::vector<float> shares(rank.size(), 0.0f);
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
        if (!Find(g, rank[i])) shares[i] = 0.0f;
    }
    return shares;
}

void ItemProgress::OnEventUIUpdate(const std::any&) {
    Data& data = GetData();
    if (!data.IsLoadingFishing || data.IsGameOver) return;
    const std::vector<float> shares = Shares(m_rank);
    for (std::size_t i = 0; i < shares.size() && i < m_Buildings.size(); ++i)
        CommonFunction::SetFillAmount(m_Buildings[i].get(), shares[i]);
    PlaceShapes(shares);

    // Only the live bar judges: two bars (one made by loading, one of the in-game panel)
    // would open two results panels.
    if (s_live.get() != this) return;
    const CityFun::GroupScore g = CityFun::GetGroupScore();
    if (!Find(g, 1)) {
        data.IsGameOver = true;
        data.m_LevelResult = LevelResult::Lost;
        EndLevel();
        ShowPanel("PanelLost", false);
    }
    if (g.size() == 1) {
        data.IsGameOver = true;
        EndLevel();
        if (g.front().first == 1) {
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
    if (!panel) return;
    panel->SetActive(true);
    BattleHooks::Call(BattleHooks::InitResultPanel, *panel, win);
}
