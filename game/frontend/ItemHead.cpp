// ItemHead: buying and choosing one cosmetic row.
#include "game/frontend/ItemHead.h"

#include <algorithm>

#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LocalData.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/ChangeModel.h"
#include "game/frontend/ItemGoldFly.h"
#include "game/frontend/PanelUnlock.h"
#include "game/frontend/itemTips.h"
#include "game/online/AdManager.h"
#include "game/util/CommonFunction.h"

// Draws one cosmetic row as a tile and handles its purchase, its reward for a watched video and
// its selection. SetUI derives the whole look from stored ownership, the rows currently offered
// for a video and the player's current choice, so it is called after each change of ownership made
// here. A press on an unowned tile buys the row; a press on an owned one sends the change event of
// its type. EventUpdate makes the listening tiles draw themselves again, because one reward can
// change which row another tile offers.
ItemHead* ItemHead::Create(engine::Transform* parent) {
    return CommonFunction::InstanceTemplate<ItemHead>(kTemplate, parent);
}

void ItemHead::LayOut(engine::RectTransform* content, int columns) {
    if (!content || columns <= 0) return;
    const auto& children = content->children();
    const int count = static_cast<int>(children.size());
    // Rounds up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows, the last with one tile.
    const int rows = (count + columns - 1) / columns;
    const float across = columns * kWidth + (columns - 1) * kGap;
    for (int i = 0; i < count; ++i) {
        auto* rect = dynamic_cast<engine::RectTransform*>(children[static_cast<std::size_t>(i)]);
        // A child without a RectTransform is left alone but keeps its cell, so a hole stays in the
        // grid.
        if (!rect) continue;
        // Anchored at the content's top centre; a tile's pivot is its centre.
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        // In 3 columns tile 4 gets column 1 and row 1, and column 1 lies exactly at x = 0. The
        // first row starts half a gap below the top.
        const int column = i % columns, row = i / columns;
        rect->SetAnchoredPosition({-across / 2 + kWidth / 2 + column * (kWidth + kGap),
                                   -(kHeight / 2 + row * (kHeight + kGap)) - kGap / 2});
    }
    // Axis 1 is the height. An empty list still gets one gap.
    content->SetSizeWithCurrentAnchors(1, std::max(0, rows) * (kHeight + kGap) + kGap);
}

void ItemHead::RegistEvent() {
    DispathMethod::registerEvent(EventUpdate, MethodDelgate(this, &ItemHead::OnEventUpdate));
}

void ItemHead::RemoveEvent() {
    DispathMethod::removeEvent(EventUpdate, MethodDelgate(this, &ItemHead::OnEventUpdate));
}

void ItemHead::OnEventUpdate(const std::any&) { SetUI(); }

void ItemHead::SetInit1(const HeadInfo& info) {
    m_info = info;
    m_LocalKey = CityFun::HeadLocalKey(info);
    // Named by its row, so the automation and the developer's hierarchy tell tiles apart.
    gameObject().SetName(std::string(kTemplate) + "_" + m_LocalKey);
    SetUI();
}

void ItemHead::SetUI() {
    const std::vector<HeadInfo> offered = CityFun::GetNewAdInfo();
    // Type and id are compared together, so an equal id under another type does not count as a
    // match.
    const bool isOffered = std::any_of(offered.begin(), offered.end(), [&](const HeadInfo& row) {
        return row.m_type == m_info.m_type && row.m_Id == m_info.m_Id;
    });
    if (engine::Image* icon = m_Icon.get()) {
        CommonFunction::SetSprite(icon, m_info.m_Icon);
        icon->SetNativeSize();
    }
    CommonFunction::SetLabel(m_Gold.get(), std::to_string(m_info.m_Price));
    // True when the row is owned. Btn_OnClick relies on this value, so it must be refreshed
    // whenever ownership changes.
    isLock = CityFun::IsHeadOwned(m_info);
    CommonFunction::SetImageGray(m_Icon.get(), !isLock);
    CommonFunction::SetActive(!isLock, {m_Black});
    // An unowned tile shows either its price or the video offer, never both; an owned one shows
    // neither.
    CommonFunction::SetActive(!isLock && !isOffered, {m_gGold});
    CommonFunction::SetActive(!isLock && isOffered, {m_AdGet});
    CommonFunction::SetActive(isLock && IsChosen(), {m_Chosen});
}

bool ItemHead::IsChosen() const {
    const Data& data = GetData();
    const std::string chosen = m_info.m_type == "Head"      ? data.MainFBX()
                               : m_info.m_type == "Attack"  ? data.MainAttack()
                               : m_info.m_type == "Defense" ? data.MainDefencs()
                               : m_info.m_type == "Map"     ? data.MainMap()
                                                            : std::string();
    // An unknown type gives an empty string, which must not match a row whose template is empty
    // too.
    return !chosen.empty() && chosen == m_info.m_template;
}

void ItemHead::Btn_OnClick() {
    AudioControl::PlayAudioDic("Button");
    if (!isLock) {
        Data& data = GetData();
        // Gold equal to the price is enough: 100 buys a row at 100, 99 does not.
        if (data.UserGold() < m_info.m_Price) {
            itemTips::Show("金币不足");
            return;
        }
        // The item and its whole price are one write, made before anything is shown: a
        // kill during the roll that follows leaves the item paid for in full.
        LocalData::Batch purchase;
        purchase.SetBool(CityFun::HeadLocalKey(m_info), true);
        // paid is the amount still held back from the counter. It has to be shown once, by the
        // roll or, when no shower can be made, directly.
        const int paid = data.AddUserGoldShownLater(-m_info.m_Price, std::move(purchase));
        // Sets isLock from the stored purchase, so a second press selects the row instead of
        // paying for it again.
        SetUI();
        // The shower only starts a roll that counts the counter down by the price.
        if (ItemGoldFly* fly = ItemGoldFly::Create()) fly->SetInit(paid);
        else data.ShowHeldGold(paid);
        if (PanelUnlock* panel = PanelUnlock::Create()) panel->SetInit(m_info);
        return;
    }
    const char* event = m_info.m_type == "Head"      ? ChangeModel::EventModel
                        : m_info.m_type == "Attack"  ? ChangeModel::EventAttack
                        : m_info.m_type == "Defense" ? ChangeModel::EventDefense
                        : m_info.m_type == "Map"     ? ChangeModel::EventMap
                                                     : nullptr;
    // The listener receives a std::any and has to cast it to std::string exactly. A row of unknown
    // type sends nothing.
    if (event) DispathMethod::dispathEvent(event, std::string(m_info.m_template));
}

void ItemHead::Btn_AdGet() {
    AudioControl::PlayAudioDic("Button");
    AdManager::WatchRewardedVideADS(VoidDelegateAd(this, &ItemHead::OnAdResult));
}

void ItemHead::OnAdResult(ADResult result) {
    // Any other result leaves the row unowned and the tile as it was.
    if (result != ADResult::Succeed) return;
    // Stored before SetUI and before the event below, since the redrawn tiles read ownership
    // again.
    CityFun::SetHeadOwned(m_info);
    SetUI();
    if (PanelUnlock* panel = PanelUnlock::Create()) panel->SetInit(m_info);
    // The next row of this kind becomes the one offered.
    DispathMethod::dispathNullParamEvent(EventUpdate);
}
