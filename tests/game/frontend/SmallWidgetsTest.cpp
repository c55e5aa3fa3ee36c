// The toast and the countdown image: two toasts in a row, the advertising layer's toast,
// a missing tips layer, the notice that progress cannot be saved, and the countdown's fill
// and end for every kind of duration.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/LocalData.h"
#include "game/frontend/ImageDaojishi.h"
#include "game/frontend/SaveWatch.h"
#include "game/frontend/itemTips.h"
#include "game/online/AdManager.h"
#include "tests/game/frontend/GoldFixture.h"

namespace {

using goldtest::GoldFixture;

// Runs toasts and the countdown image frame by frame and checks what is on screen at chosen
// moments. The toast tests read their results back from the children of the tips layer, while the
// countdown tests watch the fill, the state and a counter raised by the callback. Times given to
// RunUntil are points on the game clock, not lengths, so later checks in a test build on earlier
// ones. Checks sit just before and just after each expected end, which pins the duration to within
// a few frames.
class Toast : public GoldFixture {
  protected:
    static std::vector<itemTips*> Shown() {
        std::vector<itemTips*> out;
        for (engine::Transform* child : LayerControl::Tips->children())
            if (auto* tip = child->gameObject().GetComponent<itemTips>()) out.push_back(tip);
        return out;
    }
    // The cast is unchecked, so it holds only while a toast's object is built with a
    // RectTransform.
    static engine::ScreenRect RectOf(itemTips* tip) {
        return static_cast<const engine::RectTransform&>(tip->transform()).GetScreenRect();
    }
};

// The comparisons are strict, so two rectangles that merely share an edge do not overlap.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// The first toast starts at 0 and the second at 0.5, so they should end at 2.0 and 2.5. The checks
// at 1.98, 2.03, 2.48 and 2.53 bracket both ends, and show that the second toast neither shortens
// nor extends the first.
TEST_F(Toast, TwoInARowAreBothShownForTwoSecondsEach) {
    itemTips::Show("金币不足");
    RunUntil(0.5f);
    itemTips::Show("广告未加载成功,请稍后再试");
    auto tips = Shown();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0]->m_Des->text(), "金币不足");
    EXPECT_EQ(tips[1]->m_Des->text(), "广告未加载成功,请稍后再试");
    EXPECT_FALSE(Overlap(RectOf(tips[0]), RectOf(tips[1]))) << "the older one moved up";
    EXPECT_GT(RectOf(tips[0]).min.y, RectOf(tips[1]).min.y);
    EXPECT_LE(tips[1]->m_Des->preferredWidth(),
              static_cast<const engine::RectTransform&>(tips[1]->m_Des->transform()).size().x)
        << "the longest message fits";
    RunUntil(1.98f);
    EXPECT_EQ(Shown().size(), 2u);
    RunUntil(2.03f);
    // The list is fetched again, since the pointers in `tips` may now name a toast that has gone.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->m_Des->text(), "广告未加载成功,请稍后再试");
    RunUntil(2.48f);
    EXPECT_EQ(Shown().size(), 1u);
    RunUntil(2.53f);
    EXPECT_TRUE(Shown().empty());
}

// At rate 2 a toast on scaled time would be gone after 1 s, and at rate 0 it would never go. Here
// 39 frames of 0.05 s leave it up and two more, 2.05 s in all, end it.
TEST_F(Toast, LastsTwoRealSecondsAtAnyRate) {
    for (float rate : {2.0f, 0.0f}) {
        SCOPED_TRACE(rate);
        engine::Time::SetTimeScale(rate);
        itemTips::Show("金币不足");
        Frames(39, 0.05f);  // 1.95 s of real time
        EXPECT_EQ(Shown().size(), 1u);
        Frames(2, 0.05f);
        EXPECT_TRUE(Shown().empty());
    }
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Toast, TheAdvertisingLayerToastsThroughIt) {
    GoldComponents::Install();
    ASSERT_TRUE(AdManager::Toast);
    AdManager::Toast(AdManager::kNotLoadedToast);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->m_Des->text(), AdManager::kNotLoadedToast);
    // The hook is static and would otherwise outlive this test.
    AdManager::Toast = nullptr;
}

// A store that cannot save: the save watch says so once, in a toast that stays five real
// seconds, tries the store again every five seconds, and once the store opens the run's
// values are written and nothing more is said.
TEST_F(Toast, TheNoticeThatProgressCannotBeSavedShowsOnceAndTheStoreIsTriedAgain) {
    SaveWatch::ResetForTests();
    const std::string path = engine::KeyValueStore::Shared().path();
    // The shared store is let go before its file is moved, and the path is read beforehand because
    // it comes from that store.
    engine::KeyValueStore::ResetShared();
    LocalData::ResetCaches();
    std::filesystem::remove_all(path + ".away");
    if (std::filesystem::exists(path)) std::filesystem::rename(path, path + ".away");
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    std::filesystem::create_directories(path);  // no store can open there
    ASSERT_TRUE(LocalData::IsSaveBlocked());
    engine::GameObject::Create("Watch")->AddComponent<SaveWatch>();
    // Set while nothing can be saved, this value has to wait in memory; it is what the later retry
    // must write.
    LocalData::SetInt("LocalKeyShake", 0);
    Frames(1);
    auto tips = Shown();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->m_Des->text(), SaveWatch::kNotice);
    EXPECT_TRUE(SaveWatch::Told());
    RunUntil(engine::Time::time() + 4.9f);
    EXPECT_EQ(Shown().size(), 1u) << "five seconds on screen";
    // This reaches about 7.9 s, past a retry that fails because the directory still blocks the
    // path, so a repeated notice would show here.
    RunUntil(engine::Time::time() + 3.0f);
    EXPECT_TRUE(Shown().empty()) << "and said once";
    std::filesystem::remove_all(path);
    // Longer than the five seconds between tries, so one falls inside the wait wherever the
    // interval stood when the path was freed.
    RunUntil(engine::Time::time() + 5.5f);
    EXPECT_FALSE(LocalData::IsSaveBlocked()) << "the store was tried again and took the waiting value";
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::KeyValueStore::Shared().GetInt("LocalKeyShake", -1), 0);
    EXPECT_TRUE(Shown().empty());
    // The store opened by the retry is closed first, then its file makes way for the one set aside
    // at the start.
    engine::KeyValueStore::ResetShared();
    std::filesystem::remove(path);
    if (std::filesystem::exists(path + ".away")) std::filesystem::rename(path + ".away", path);
    LocalData::ResetCaches();
}

TEST_F(Toast, WithoutTheTipsLayerShowsNothingAndSaysSo) {
    engine::Destroy(&LayerControl::Tips->gameObject());
    // Destruction is queued, so a frame has to pass before the layer is really gone.
    Frames(1);
    engine::Log::Capture capture;
    itemTips::Show("金币不足");
    EXPECT_TRUE(capture.Contains("金币不足"));
}

// The countdown on a bare image.
class Countdown : public GoldFixture {
  protected:
    void SetUp() override {
        GoldFixture::SetUp();
        auto* object = engine::GameObject::Create<engine::RectTransform>(
            "Countdown", LayerControl::LayerWindowUI.get());
        image = object->AddComponent<engine::Image>();
        countdown = object->AddComponent<ImageDaojishi>();
        countdown->m_image = image;
    }

  public:
    // Public because the test bodies are derived classes, and C++ does not let them form
    // `&Countdown::Done` from a protected member.
    void Done() { ++finished; }

  protected:
    engine::Image* image = nullptr;
    ImageDaojishi* countdown = nullptr;
    int finished = 0;
};

// Durations of 0 and -3 both run for one second, so they are half full at 0.5 s like any
// one-second run. The same component is played again for each case, which also shows that a
// finished countdown can be restarted.
TEST_F(Countdown, FillsOverItsDurationThenCallsOnce) {
    struct Case {
        float duration;
        float runs;  // seconds until the end
    };
    for (const Case c : {Case{2.0f, 2.0f}, Case{0.0f, 1.0f}, Case{-3.0f, 1.0f}}) {
        SCOPED_TRACE(c.duration);
        finished = 0;
        // The cases share one running clock, so each measures from its own start.
        const float t0 = engine::Time::time();
        countdown->Play(c.duration, ImageDaojishi::VoidDelegate(this, &Countdown::Done));
        EXPECT_EQ(countdown->m_state, ImageDaojishiState::Running);
        RunUntil(t0 + c.runs * 0.5f);
        EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
        RunUntil(t0 + c.runs - 0.02f);
        EXPECT_EQ(finished, 0);
        RunUntil(t0 + c.runs + 0.03f);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(countdown->m_state, ImageDaojishiState::Idle);
        // Another second is the full length of the one-second runs, enough for a repeat to call
        // back again.
        RunUntil(engine::Time::time() + 1.0f);
        EXPECT_EQ(finished, 1) << "once";
    }
}

TEST_F(Countdown, StopEmptiesTheImageAndForgetsTheCallback) {
    countdown->Play(1.0f, ImageDaojishi::VoidDelegate(this, &Countdown::Done));
    RunUntil(0.5f);
    countdown->Stop();
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(countdown->m_state, ImageDaojishiState::Idle);
    // Well past the end at 1 s that the stopped run would have had.
    RunUntil(2.0f);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

// At 1 s the 0.5 s duration is long over, yet the countdown is still running and has not called
// back: without an image it does not finish.
TEST_F(Countdown, WithoutAnImageWaits) {
    countdown->m_image = nullptr;
    countdown->Play(0.5f, ImageDaojishi::VoidDelegate(this, &Countdown::Done));
    RunUntil(1.0f);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(countdown->m_state, ImageDaojishiState::Running);
}

}  // namespace
