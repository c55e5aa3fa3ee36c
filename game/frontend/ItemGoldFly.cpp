// The coin shower's burst, flight and roll.
#include "game/frontend/ItemGoldFly.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/Data.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/LayerControl.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/GoldScroll.h"
#include "game/frontend/ItemGold.h"
#include "game/resources/config/CurveRandomMove.h"
#include "game/util/CommonFunction.h"

namespace {

// Runs the shower as two timed loops over the coins: Burst scatters them, BurstDone starts the
// gold roll and the second loop, Fly sends each coin to the counter, and FlightDone removes the
// object. m_rollStarted records who owes the counter its amount: this object until the roll is
// made, the roll afterwards. The curves for both movements come from a shared record, or are an
// empty list when there is none.
const std::vector<engine::AnimationCurve>& Curves() {
    static const std::vector<engine::AnimationCurve> none;
    const CurveRandomMove* record = CurveRandomMove::i();
    return record ? record->m_RandomMove : none;
}

// A coin's local position: its anchored position on the interface, where the layout
// ignores the transform's own.
void PlaceLocal(engine::Transform& coin, glm::vec3 local) {
    if (auto* rect = engine::ComponentCast<engine::RectTransform>(&coin))
        rect->SetAnchoredPosition(glm::vec2(local));
    else
        coin.SetLocalPosition(local);
}

}  // namespace

ItemGoldFly* ItemGoldFly::Create() {
    engine::Transform* layer = LayerControl::LayerWindowUI.get();
    if (ItemGoldFly* fly = CommonFunction::InstanceTemplate<ItemGoldFly>(kTemplate, layer))
        return fly;
    auto* object = engine::GameObject::Create(kTemplate, layer);
    return object->AddComponent<ItemGoldFly>();
}

void ItemGoldFly::SetInit(int gold) {
    m_gold = gold;
    if (gold <= 0) {
        // A price (or nothing): no coins, the roll counts the counter down.
        m_rollStarted = true;
        // A price of 40 arrives as -40: the roll shows -2 sixteen times and the remaining -8 in
        // its last step.
        GoldScroll::Create()->SetInit(gold, 0.0f);
        engine::Destroy(&gameObject());
        return;
    }
    AudioControl::PlayAudioDic("胜利获得金币");
    CommonFunction::SetLabel(m_num.get(), "+" + std::to_string(gold));
    DelayFunction::Static_RunFunctionLoopCallBackIndex(
        DelayFunction::IntDelegate(this, &ItemGoldFly::Burst), &gameObject(),
        static_cast<int>(m_Items.size()), kBurstStep, 0.0f,
        DelayFunction::VoidDelegate(this, &ItemGoldFly::BurstDone));
}

void ItemGoldFly::Burst(int i) {
    CurveMoveRandom* coin = m_Items[static_cast<std::size_t>(i)].get();
    // An empty slot is skipped, but its turn in the loop still passes.
    if (!coin) return;
    engine::Transform& t = coin->transform();
    const glm::vec3 local(float(engine::Random::Range(-200, 200)),
                          float(engine::Random::Range(0, 200)), 0.0f);
    // The coin is put on its random spot only to read that position in the form OnPlay takes, then
    // moved to the common start point below the centre and read again.
    PlaceLocal(t, local);
    const glm::vec3 target = CommonFunction::GetElementPosition(&t);
    PlaceLocal(t, glm::vec3(0.0f, -200.0f, 0.0f));
    coin->OnPlay(CommonFunction::GetElementPosition(&t), target, Curves(), kBurstSeconds, 0.0f);
    coin->gameObject().SetActive(true);
}

void ItemGoldFly::BurstDone() {
    // From here the roll answers for the gold; destroying the shower must not show it a second
    // time.
    m_rollStarted = true;
    GoldScroll::Create()->SetInit(m_gold, kRollDelay);
    DelayFunction::Static_RunFunctionLoopCallBackIndex(
        DelayFunction::IntDelegate(this, &ItemGoldFly::Fly), &gameObject(),
        static_cast<int>(m_Items.size()), kBurstStep, kFlightDelay,
        DelayFunction::VoidDelegate(this, &ItemGoldFly::FlightDone));
}

void ItemGoldFly::Fly(int i) {
    CurveMoveRandom* coin = m_Items[static_cast<std::size_t>(i)].get();
    if (!coin) return;
    // Starts from where the coin is now, and reads the target at take-off, so a point taken again
    // after a resize is used.
    coin->OnPlay(CommonFunction::GetElementPosition(&coin->transform()), ItemGold::GoldTransform,
                 Curves(), kFlightSeconds, 0.0f);
}

// kLinger must not be shorter than kFlightSeconds, or the last coin would vanish before it lands.
void ItemGoldFly::FlightDone() { engine::Destroy(&gameObject(), kLinger); }

void ItemGoldFly::Destroy() {
    // Gone before its burst was over (a group removed it): the coins never reach the
    // counter, but the counter still shows the gold, which was stored before the shower.
    if (m_rollStarted || m_gold <= 0) return;
    m_rollStarted = true;
    GetData().ShowHeldGold(m_gold);
}
