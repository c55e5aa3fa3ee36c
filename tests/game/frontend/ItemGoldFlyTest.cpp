// The coin shower as shipped: nothing but a roll for 0 or a price; for a reward the
// burst, the flight to the counter, the gold (stored before the shower) shown once, and the
// shower's end, also when the panel that made it closes and when the shower itself goes
// early.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/ItemGoldFly.h"
#include "game/frontend/PanelGold.h"
#include "game/util/CommonFunction.h"
#include "tests/game/frontend/GoldFixture.h"

namespace {

using goldtest::GoldFixture;

class CoinShower : public GoldFixture {
  protected:
    void SetUp() override {
        GoldFixture::SetUp();
        ASSERT_NE(PanelGold::Create(), nullptr);
        Frames(1);  // the counter's first frame records the coins' target
        SetGold(30);
        gold.amounts.clear();
    }
    static glm::vec2 Anchored(const CurveMoveRandom* coin) {
        return static_cast<const engine::RectTransform&>(coin->transform()).anchoredPosition();
    }
    static int ActiveCoins(const ItemGoldFly* fly) {
        int n = 0;
        for (const auto& c : fly->m_Items) n += c->gameObject().activeSelf();
        return n;
    }
};

TEST_F(CoinShower, NothingOrAPriceOnlyRollsTheGold) {
    struct Case {
        int gold;
        int after;
    };
    for (const Case c : {Case{0, 30}, Case{-12, 18}}) {
        SCOPED_TRACE(c.gold);
        SetGold(30);
        ItemGoldFly* fly = ItemGoldFly::Create();
        const engine::Ref<engine::GameObject> object(&fly->gameObject());
        Store(c.gold);
        fly->SetInit(c.gold);
        EXPECT_EQ(ActiveCoins(fly), 0);
        Frames(1);
        EXPECT_FALSE(object.get()) << "the shower goes at once";
        Frames(20);
        EXPECT_EQ(Gold(), c.after);
        EXPECT_EQ(Rolls(), 0);
    }
    EXPECT_EQ(Plays("胜利获得金币"), 0) << "no sound for nothing";
}

TEST_F(CoinShower, RewardBurstsFliesToTheCounterAndPaysOnce) {
    ItemGoldFly* fly = ItemGoldFly::Create();
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->transform().parent(), LayerControl::LayerWindowUI.get());
    const int coins = static_cast<int>(fly->m_Items.size());
    ASSERT_GE(coins, 8);
    const engine::Ref<engine::GameObject> object(&fly->gameObject());
    Store(100);
    fly->SetInit(100);
    EXPECT_EQ(Plays("胜利获得金币"), 1);
    EXPECT_EQ(fly->m_num->text(), "+100");

    // The burst: a coin every 0.05 s, each shown as it starts from below the amount.
    Frames(1, 0.05f);
    EXPECT_EQ(ActiveCoins(fly), 1);
    Frames(coins - 1, 0.05f);
    EXPECT_EQ(ActiveCoins(fly), coins);
    const float burstEnd = engine::Time::time();
    RunUntil(burstEnd + 0.29f);
    // Each coin rests where it was sent: x -200..199, y 0..199 about the shower's middle.
    for (const auto& c : fly->m_Items) {
        const glm::vec2 p = Anchored(c.get());
        EXPECT_GE(p.x, -200.0f);
        EXPECT_LE(p.x, 199.0f + 0.01f);
        EXPECT_GE(p.y, -0.01f);
        EXPECT_LE(p.y, 199.0f + 0.01f);
    }
    EXPECT_EQ(Gold(), 30) << "no gold before the roll's delay";

    // The roll starts 0.5 s after the burst while the coins fly to the counter.
    RunUntil(burstEnd + 0.49f);
    EXPECT_EQ(Gold(), 30);
    RunUntil(burstEnd + 0.5f + 17 * 0.05f + 0.05f);
    EXPECT_EQ(Gold(), 130);
    // The last coin leaves 0.3 + 0.05 x (coins - 1) s after the burst and flies 1 s.
    const float lastSent = burstEnd + 0.3f + 0.05f * (coins - 1);
    // The shower goes a second after the last coin left, as that coin lands; the
    // others are on the counter by then.
    RunUntil(lastSent + 0.93f);
    ASSERT_TRUE(object.get()) << "lingers a second after the last coin left";
    for (int i = 0; i + 2 < coins; ++i) {
        const glm::vec3 at =
            CommonFunction::GetElementPosition(&fly->m_Items[std::size_t(i)]->transform());
        EXPECT_NEAR(at.x, ItemGold::GoldTransform.x, 0.5f) << "coin " << i;
        EXPECT_NEAR(at.y, ItemGold::GoldTransform.y, 0.5f) << "coin " << i;
    }
    RunUntil(lastSent + 1.1f);
    EXPECT_FALSE(object.get());
    RunUntil(engine::Time::time() + 2.0f);
    EXPECT_EQ(Gold(), 130) << "shown once";
    EXPECT_EQ(Stored(), 130);
    std::vector<int> steps(16, 5);
    steps.push_back(20);
    EXPECT_EQ(gold.Steps(30), steps) << "through one roll";
}

TEST_F(CoinShower, FinishesAfterThePanelThatMadeItCloses) {
    engine::GameObject* panel =
        CommonFunction::InstanceTemplate("PanelWin", LayerControl::LayerWindowUI.get());
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    Store(40);
    ItemGoldFly::Create()->SetInit(40);
    Frames(2);
    engine::Destroy(panel);
    RunUntil(engine::Time::time() + 4.0f);
    EXPECT_EQ(Gold(), 70);
    EXPECT_TRUE(LayerControl::LayerWindowUI->gameObject()
                    .GetComponentsInChildren<ItemGoldFly>(true)
                    .empty());
}

// The counter shows the gold through the roll the burst starts; a shower removed before
// that (a group clearing the layer) still lets the counter show its gold, once.
TEST_F(CoinShower, GoneBeforeItsRollStillShowsOnce) {
    ItemGoldFly* fly = ItemGoldFly::Create();
    Store(60);
    fly->SetInit(60);
    Frames(3);
    ASSERT_FALSE(fly->rollStarted());
    engine::Destroy(&fly->gameObject());
    Frames(1);
    EXPECT_EQ(Gold(), 90);
    RunUntil(engine::Time::time() + 3.0f);
    EXPECT_EQ(Gold(), 90);
    EXPECT_EQ(Rolls(), 0);
}

TEST_F(CoinShower, GoneAfterItsRollStartedLeavesTheShowingToTheRoll) {
    ItemGoldFly* fly = ItemGoldFly::Create();
    Store(60);
    fly->SetInit(60);
    RunUntil(engine::Time::time() + 0.05f * static_cast<float>(fly->m_Items.size()) + 0.1f);
    ASSERT_TRUE(fly->rollStarted());
    engine::Destroy(&fly->gameObject());
    RunUntil(engine::Time::time() + 3.0f);
    EXPECT_EQ(Gold(), 90);
}

TEST_F(CoinShower, WithoutCoinsStillShows) {
    auto* bare = engine::GameObject::Create("Bare", LayerControl::LayerWindowUI.get())
                     ->AddComponent<ItemGoldFly>();
    Store(25);
    bare->SetInit(25);
    RunUntil(engine::Time::time() + 3.0f);
    EXPECT_EQ(Gold(), 55);
    EXPECT_TRUE(LayerControl::LayerWindowUI->gameObject()
                    .GetComponentsInChildren<ItemGoldFly>(true)
                    .empty());
}

}  // namespace
