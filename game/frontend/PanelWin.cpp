// PanelWin: the won city's reward, report and buttons.
#include "game/frontend/PanelWin.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/Time.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/HideObjectManager.h"
#include "game/framework/LayerControl.h"
#include "game/framework/LocalData.h"
#include "game/framework/LocalKey.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/ItemGoldFly.h"
#include "game/online/AdManager.h"
#include "game/online/Tovan.h"
#include "game/resources/config/ConfigAward.h"
#include "game/resources/config/ConfigStars.h"
#include "game/resources/tables/HeadInfo.h"
#include "game/util/CommonFunction.h"

namespace {

// Runs the results panel of a won city, from recording the win to paying its gold. SetInit stores
// the progress, hides the decoration groups built in OnCreated and starts a timed loop that calls
// ShowGroup for each index and OnRevealed at the end. The reward is paid either by OnRevealed or,
// if the quit event comes first, by OnEventQuit; whichever runs first clears m_revealing, so the
// other does nothing. A rewarded video pays the same amount separately. The buttons and both
// payments check m_closing, which Close sets. A missing award config makes the reward 0.
int AwardGold() {
    const ConfigAward* award = ConfigAward::i();
    return award ? award->m_Gold : 0;
}

// A city won before and played again from the map pays the designer's replay reward.
int WinGold() {
    if (!Data::Instance().isMapReplay) return AwardGold();
    const ConfigStars* stars = ConfigStars::i();
    return stars ? stars->m_ReplayGold : 0;
}

// The panel's colours of a rule: earned in the stars' gold brown, missed in grey.
constexpr glm::vec4 kRuleEarned{0.74f, 0.46f, 0.06f, 1.0f};
constexpr glm::vec4 kRuleMissed{0.62f, 0.64f, 0.70f, 1.0f};

}  // namespace

PanelWin* PanelWin::Create() {
    return CommonFunction::InstanceTemplate<PanelWin>("PanelWin", LayerControl::LayerWindowUI.get());
}

void PanelWin::OnCreated() {
    s_open = this;
    if (!m_Show.empty()) return;
    for (const auto& groupRef : m_ShowGroups) {
        Show group;
        if (engine::GameObject* holder = groupRef.get())
            for (engine::Transform* child : holder->transform().children()) group.m_Items.emplace_back(&child->gameObject());
        m_Show.push_back(std::move(group));
    }
}

std::string PanelWin::TimeText(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(std::round(seconds * 10.0f) / 10.0f));
    return buf;
}

void PanelWin::SetInit() {
    Data& data = GetData();
    const int gold = WinGold();
    // The win is the player's from now on: the level's tutorial done, the counter raised,
    // the reward and every fifth city's gift, in one write. The reveal and the coin shower
    // only show the gold.
    const std::optional<HeadInfo> gift =
        data.CityInxde % 5 == 0 ? CityFun::GetNeedUnlockInfo() : std::optional<HeadInfo>();
    LocalData::Batch win;
    win.SetBool(std::string(LocalKey::IsGuideLevel) + std::to_string(data.NewLevel()), false);
    win.SetBool(LocalKey::IsGuideLevel, false);
    if (data.CityInxde + 1 > data.NewLevel()) win.SetInt(LocalKey::NewLevel, data.CityInxde + 1);
    if (gift) win.SetBool(CityFun::HeadLocalKey(*gift), true);
    // The stars and the level's bests go with the win, in the same write.
    const LevelStars::Outcome outcome{engine::Time::time() - data.LevelTime, data.m_BuildingsLost};
    m_stars = LevelStars::Judge(data.CityInxde, data.LevelID > 0 ? data.LevelID : data.CityInxde, outcome, win);
    m_heldGold = data.AddUserGoldShownLater(gold, std::move(win));
    AudioControl::PlayAudioDic("胜利");
    HideObjectManager::DispathEvent(HideEvent::Gold, true);
    CommonFunction::SetLabel(m_gold.get(), std::to_string(gold));
    CommonFunction::SetLabel(m_level.get(), std::to_string(data.CityInxde));
    Tovan::PutLevelResult();
    for (const Show& group : m_Show) CommonFunction::SetActive3(false, group.m_Items);
    ShowStars();
    m_revealing = true;
    DelayFunction::Static_RunFunctionLoopCallBackIndex(DelayFunction::IntDelegate(this, &PanelWin::ShowGroup),
                                                       &gameObject(), static_cast<int>(m_Show.size()), 0.3f, 0.0f,
                                                       DelayFunction::VoidDelegate(this, &PanelWin::OnRevealed));
    if (gift) CityFun::UnlockFBX(*gift);
    if (CommonFunction::RandomSucceed(50)) AdManager::WatchInterstitialADS(VoidDelegateAd(&PanelWin::IgnoreResult));
}

void PanelWin::ShowStars() {
    for (std::size_t i = 0; i < m_Rules.size() && i < m_stars.earned.size(); ++i)
        if (engine::Text* rule = m_Rules[i].get()) {
            CommonFunction::SetLabel(rule, LevelStars::RuleText(static_cast<int>(i), m_stars.par));
            rule->color = m_stars.earned[i] ? kRuleEarned : kRuleMissed;
        }
    if (engine::Text* best = m_NewBest.get()) best->gameObject().SetActive(m_stars.newBest);
    CommonFunction::SetLabel(m_Time.get(), "用时 " + TimeText(m_stars.time) + " 秒");
    CommonFunction::SetLabel(m_BestTime.get(), "最佳 " + TimeText(m_stars.bestTime) + " 秒");
}

void PanelWin::ShowGroup(int index) {
    // The first groups are the stars, one a rule: a rule missed leaves its star empty.
    if (index >= 0 && index < LevelStars::kRules && !m_stars.earned[static_cast<std::size_t>(index)]) return;
    if (index >= 0 && index < static_cast<int>(m_Show.size()))
        CommonFunction::SetActive3(true, m_Show[static_cast<std::size_t>(index)].m_Items);
}

void PanelWin::Destroy() {
    if (s_open.get() == this) s_open = nullptr;
    // Closed before its reveal was over: no shower comes, and the counter shows at once
    // the reward that was stored with the win.
    ReleaseHeldGold();
}

void PanelWin::ReleaseHeldGold() {
    if (m_heldGold == 0) return;
    GetData().ShowHeldGold(m_heldGold);
    m_heldGold = 0;
}

void PanelWin::OnRevealed() {
    if (!m_revealing || m_closing) return;
    m_revealing = false;
    const int held = m_heldGold;
    m_heldGold = 0;  // the shower shows it from here on
    if (ItemGoldFly* shower = ItemGoldFly::Create()) shower->SetInit(held);
    else GetData().ShowHeldGold(held);
}

void PanelWin::Btn_RePlayer() {
    // A second press while the panel closes would load the city or open the menu again.
    if (m_closing) return;
    AudioControl::PlayAudioDic("Button");
    Data& data = GetData();
    // Without a stored city nothing is loaded, but the panel still closes.
    if (data.m_cityInfo) {
        // The replay starts at the normal rate, as every city does.
        engine::Time::SetTimeScale(1.0f);
        CityFun::LoadingCity(data.m_cityInfo, data.CityInxde);
    }
    Close();
}

void PanelWin::Btn_NextCity() {
    if (m_closing) return;
    AudioControl::PlayAudioDic("Button");
    CityFun::GoMain();
    Close();
}

void PanelWin::Btn_ADS() {
    // isADSucceed is set only by a successful video, so after a failed one the button can be
    // pressed again.
    if (isADSucceed || m_closing) return;
    AdManager::WatchRewardedVideADS(VoidDelegateAd(this, &PanelWin::OnBonusVideo));
}

void PanelWin::OnBonusVideo(ADResult result) {
    if (result != ADResult::Succeed || isADSucceed) return;
    isADSucceed = true;
    CommonFunction::SetImageGray(m_ADIcon.get(), true);
    // Without the grey material the tint says it: the bonus is spent.
    if (engine::Image* icon = m_ADIcon.get()) icon->color = {0.62f, 0.64f, 0.70f, 1.0f};
    // The bonus is stored before it is shown, as the reward is.
    const int bonus = GetData().AddUserGoldShownLater(WinGold());
    if (ItemGoldFly* shower = ItemGoldFly::Create()) shower->SetInit(bonus);
    else GetData().ShowHeldGold(bonus);
}

void PanelWin::Btn_Close() {
    if (m_closing) return;
    AudioControl::PlayAudioDic("Button");
    Close();
}

void PanelWin::Close() {
    if (m_closing) return;
    m_closing = true;
    ReleaseHeldGold();
    PanelClose();
}
