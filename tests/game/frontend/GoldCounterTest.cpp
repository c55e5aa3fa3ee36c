// The gold panel as shipped: the counter's number and label, the coin target, the pulse's
// timing, the hide group, and its place on the phone screens the game serves.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/HideObjectManager.h"
#include "game/frontend/ItemUpdataGold.h"
#include "game/frontend/PanelGold.h"
#include "game/util/CommonFunction.h"
#include "tests/game/frontend/GoldFixture.h"

namespace {

using goldtest::GoldFixture;

class GoldCounter : public GoldFixture {
  protected:
    void SetUp() override {
        GoldFixture::SetUp();
        SetGold(250);
        panel = PanelGold::Create();
        ASSERT_NE(panel, nullptr);
        counter = panel->gameObject().GetComponentInChildren<ItemGold>(true);
        label = panel->gameObject().GetComponentInChildren<ItemUpdataGold>(true);
        ASSERT_NE(counter, nullptr);
        ASSERT_NE(label, nullptr);
    }
    float Scale() const { return counter->transform().localScale().x; }
    std::string Shown() const { return label->m_Text->text(); }
    // The game time at which the counter stops being enlarged, stepping 0.01 s frames.
    float ShrinkTime(float limit) {
        while (counter->isState && engine::Time::time() < limit) app->Step(0.01f);
        return engine::Time::time();
    }

    PanelGold* panel = nullptr;
    ItemGold* counter = nullptr;
    ItemUpdataGold* label = nullptr;
};

TEST_F(GoldCounter, ShowsTheGoldAndFollowsEveryAmountAnnounced) {
    EXPECT_EQ(panel->transform().parent(), LayerControl::LayerWindowUI.get());
    EXPECT_EQ(Shown(), "250") << "from its creation";
    Frames(1);
    EXPECT_EQ(counter->m_GoldNum->text(), "250");
    SetGold(260);
    EXPECT_EQ(Shown(), "260");
    SetGold(-5);
    EXPECT_EQ(Shown(), "0") << "the stored amount";
}

TEST_F(GoldCounter, LabelKeepsItsNumberOnAnAmountThatIsNoInteger) {
    engine::Log::Capture capture;
    DispathMethod::dispathEvent(ItemUpdataGold::Updata, std::string("many"));
    EXPECT_EQ(Shown(), "250");
    EXPECT_TRUE(capture.Contains("ItemUpdataGoldUpdata"));
}

TEST_F(GoldCounter, RecordsTheCoinTargetOnItsFirstFrame) {
    Frames(1);
    const auto& coin = counter->m_GoldTransform->transform();
    const glm::vec3 expected = CommonFunction::GetElementPosition(&coin);
    EXPECT_EQ(ItemGold::GoldTransform, expected);
    const auto& rect = static_cast<const engine::RectTransform&>(coin);
    EXPECT_TRUE(rect.GetScreenRect().Contains(glm::vec2(expected))) << "the coin picture's middle";
    // Kept from the first frame, wherever the counter goes afterwards.
    static_cast<engine::RectTransform&>(counter->transform()).SetAnchoredPosition({500, -500});
    Frames(2);
    EXPECT_EQ(ItemGold::GoldTransform, expected);
    // A resized window: the same picture's point in the new screen's pixels.
    engine::Screen::SetSize(1440, 1920);
    Frames(1);
    EXPECT_EQ(ItemGold::GoldTransform, CommonFunction::GetElementPosition(&coin));
    EXPECT_NE(ItemGold::GoldTransform, expected);
}

struct PulseCase {
    const char* what;
    std::vector<float> pulses;  // game times of "ItemGoldHighLight"
    float shrinkAt;             // when the counter stops being enlarged
};

TEST_F(GoldCounter, PulseGrowsOnceAndShrinksAfterTheLastChange) {
    const PulseCase cases[] = {
        {"one change", {0.0f}, 0.3f},
        {"two changes 0.1 s apart", {0.0f, 0.1f}, 0.3f},
        {"two changes 0.25 s apart", {0.0f, 0.25f}, 0.45f},
        {"a roll's steps", {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f}, 0.55f},
    };
    for (const PulseCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunUntil(engine::Time::time() + 1.0f);  // at rest
        ASSERT_FALSE(counter->isState);
        ASSERT_FLOAT_EQ(Scale(), 1.0f);
        const float t0 = engine::Time::time();
        for (float p : c.pulses) {
            RunUntil(t0 + p);
            DispathMethod::dispathNullParamEvent(ItemGold::HighLight);
            EXPECT_TRUE(counter->isState);
        }
        const float shrink = ShrinkTime(t0 + 3.0f) - t0;
        EXPECT_NEAR(shrink, c.shrinkAt, 0.015f);
        // Grown once, to 1.2 (the growth starts a frame after the first change).
        EXPECT_NEAR(Scale(), 1.2f, 0.01f);
        EXPECT_LE(Scale(), 1.2f + 1e-4f);
        RunUntil(engine::Time::time() + 0.35f);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << "back in 0.3 s";
    }
}

TEST_F(GoldCounter, HideGroupGoldShowsItOutsideLevels) {
    HideObjectManager::DispathEvent(HideEvent::Gold, false);  // a level starts
    EXPECT_FALSE(counter->gameObject().activeSelf());
    HideObjectManager::DispathEvent(HideEvent::Gold, true);  // the win panel, the menu
    EXPECT_TRUE(counter->gameObject().activeSelf());
}

TEST_F(GoldCounter, ItsButtonOnlyClicks) {
    auto* button = counter->gameObject().GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Button"});
    EXPECT_EQ(Gold(), 250);
}

TEST_F(GoldCounter, StaysInTheTopLeftCornerInsideTheSafeMarginOnEveryScreen) {
    struct Screen {
        int w, h;
    };
    glm::vec2 firstOffset{0.0f};
    for (const Screen s : {Screen{1080, 1920}, Screen{1080, 2340}, Screen{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        engine::Screen::SetSize(s.w, s.h);
        // Pixels per reference unit: the whole 1080 x 1920 reference fits the screen.
        const float unit = std::min(s.w / 1080.0f, s.h / 1920.0f);
        const engine::ScreenRect r =
            static_cast<const engine::RectTransform&>(counter->transform()).GetScreenRect();
        const float margin = 48.0f * unit;
        // The pulse's 1.2 stays on screen too.
        const glm::vec2 grown = r.size * 0.1f;
        EXPECT_GE(r.min.x - grown.x, 0.0f);
        EXPECT_GE(r.min.x, margin);
        EXPECT_LE(r.max().y + grown.y, float(s.h));
        EXPECT_LE(r.max().y, s.h - margin);
        EXPECT_LT(r.max().x, s.w * 0.5f) << "the left half, clear of the right-hand buttons";
        // The same place from the top-left corner in reference units.
        const glm::vec2 offset((r.min.x) / unit, (s.h - r.max().y) / unit);
        if (s.w == 1080 && s.h == 1920) firstOffset = offset;
        EXPECT_NEAR(offset.x, firstOffset.x, 0.5f);
        EXPECT_NEAR(offset.y, firstOffset.y, 0.5f);
        // The number fits its part of the plate.
        engine::Text* num = counter->m_GoldNum.get();
        num->SetText("9999999");
        const engine::ScreenRect nr =
            static_cast<const engine::RectTransform&>(num->transform()).GetScreenRect();
        EXPECT_LE(num->preferredWidth() * unit, nr.size.x);
    }
}

}  // namespace
