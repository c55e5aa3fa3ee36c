// The advertising wrapper over the local advert provider: start-up, nothing ready (the
// toast and the synchronous result), the level-10 rule for interstitials, the close that
// delivers 0.8 s later and counts the view, two watch requests at once, the banner hook,
// and the attribution events.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/services/LocalAdProvider.h"
#include "engine/services/LocalAttributionProvider.h"
#include "game/framework/LocalKey.h"
#include "game/online/AdManager.h"
#include "game/online/AttributionEvents.h"
#include "game/online/AttributionStarter.h"
#include "tests/game/online/OnlineFixture.h"

namespace {

using onlinetest::OnlineFixture;

// A caller of the watch operations: every result it hears, with the game time.
struct Caller {
    std::vector<ADResult> results;
    std::vector<float> times;
    void OnResult(ADResult r) {
        results.push_back(r);
        times.push_back(engine::Time::time());
    }
    VoidDelegateAd Callback() { return VoidDelegateAd(this, &Caller::OnResult); }
};

std::vector<nlohmann::json> AttributionLines() {
    std::ifstream in(OnlineServices::Attribution().file());
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class AdvertTest : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        std::filesystem::remove(OnlineServices::Attribution().file());
        ads().settings = {
            .loadSeconds = 1.0f, .rewardedSeconds = 5.0f, .interstitialSeconds = 3.0f};
        AdManager::Toast = [this](const std::string& text) { toasts.push_back(text); };
        engine::GameObject* host = Host("Services");
        host->AddComponent<AdManager>();
        host->AddComponent<AttributionStarter>();
        app->Step();  // their first frame: the services start
    }
    static engine::LocalAdProvider& ads() { return OnlineServices::Adverts(); }
    void LoadEverything() { StepFor(1.1f); }
    void SetLevel(int level) { LocalData::SetInt(LocalKey::NewLevel, level); }

    std::vector<std::string> toasts;
    Caller first, second;
};

TEST_F(AdvertTest, StartUpInitialisesTheServiceAndLoadsOneOfEachKind) {
    EXPECT_TRUE(ads().initialised());
    EXPECT_TRUE(ads().debugLog());
    EXPECT_EQ(ads().customData(), (std::map<std::string, std::string>{{"test_key", "test_data"}}));
    EXPECT_EQ(ads().loadRequests(AdManager::RewardedVideoId()), 1);
    EXPECT_EQ(ads().loadRequests(AdManager::BannerId()), 1);
    EXPECT_EQ(ads().loadRequests(AdManager::InterstitaId()), 1);
    EXPECT_EQ(ads().lastExtras(AdManager::RewardedVideoId()).at("UserId"),
              Data::Instance().UsedId());
    EXPECT_EQ(ads().lastExtras(AdManager::RewardedVideoId()).at("UserExtraData"),
              "test_user_extra_data");
    EXPECT_EQ(ads().lastExtras(AdManager::BannerId()).at(engine::AdProvider::kBannerSize),
              "1080x200");
    EXPECT_EQ(ads().lastExtras(AdManager::InterstitaId()).at("UseRewardedVideoAsInterstitial"),
              "0");
    EXPECT_FALSE(Data::Instance().isReadyRewardedAd());
    LoadEverything();
    EXPECT_TRUE(Data::Instance().isReadyRewardedAd());
    EXPECT_TRUE(Data::Instance().isInterstitialAdReady());
    EXPECT_EQ(AdManager::RewardedVideoId().size(), 14u);
}

TEST_F(AdvertTest, NothingReadyDeliversUnableAtOnceWithOneToastAndOneLoad) {
    const int loads = ads().loadRequests(AdManager::RewardedVideoId());
    AdManager::WatchRewardedVideADS(first.Callback());
    EXPECT_EQ(first.results, std::vector<ADResult>{ADResult::Unable});  // before the call returned
    EXPECT_EQ(toasts, std::vector<std::string>{"广告未加载成功,请稍后再试"});
    EXPECT_EQ(ads().loadRequests(AdManager::RewardedVideoId()), loads + 1);
    StepFor(2.0f);
    EXPECT_EQ(first.results.size(), 1u);  // exactly once
}

TEST_F(AdvertTest, InterstitialsWaitForLevelTen) {
    LoadEverything();
    SetLevel(9);
    AdManager::WatchInterstitialADS(first.Callback());
    EXPECT_EQ(first.results, std::vector<ADResult>{ADResult::Succeed});  // at once, nothing shown
    EXPECT_FALSE(ads().isShowingFullScreen());
    EXPECT_TRUE(toasts.empty());
    StepFor(1.0f);
    EXPECT_EQ(Data::Instance().LookVideoTimes(), 0);
    EXPECT_TRUE(AttributionLines().empty());

    SetLevel(10);
    AdManager::WatchInterstitialADS(second.Callback());
    EXPECT_TRUE(ads().isShowingFullScreen());  // the service was asked
    EXPECT_TRUE(second.results.empty());
}

TEST_F(AdvertTest, ACloseDeliversSucceedAfterEightTenthsOfASecondAndCountsTheView) {
    LoadEverything();
    const int loads = ads().loadRequests(AdManager::RewardedVideoId());
    AdManager::WatchRewardedVideADS(first.Callback());
    ASSERT_TRUE(ads().isShowingFullScreen());
    StepFor(5.1f);  // the countdown
    ads().Close();
    app->Step();  // the close event arrives on the frame loop
    const float closedAt = engine::Time::time();
    EXPECT_EQ(ads().loadRequests(AdManager::RewardedVideoId()), loads + 1);  // a new one at once
    while (engine::Time::time() < closedAt + 0.75f) app->Step();
    EXPECT_TRUE(first.results.empty());
    StepFor(0.1f);
    ASSERT_EQ(first.results, std::vector<ADResult>{ADResult::Succeed});
    EXPECT_NEAR(first.times[0] - closedAt, 0.8f, 1.0f / 60.0f + 1e-4f);
    EXPECT_EQ(Data::Instance().LookVideoTimes(), 1);

    // An interstitial closes the same way; at double speed the 0.8 s are game seconds.
    SetLevel(12);
    StepFor(1.1f);
    engine::Time::SetTimeScale(2.0f);
    AdManager::WatchInterstitialADS(second.Callback());
    ASSERT_TRUE(ads().isShowingFullScreen());
    StepFor(3.1f);
    ads().Close();
    app->Step();
    StepFor(0.45f);  // 0.9 s of game time
    EXPECT_EQ(second.results, std::vector<ADResult>{ADResult::Succeed});
    EXPECT_EQ(Data::Instance().LookVideoTimes(), 2);

    const auto events = AttributionLines();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "ad_1");
    EXPECT_EQ(events[0]["values"], nlohmann::json({{"ad", "1"}}));
    EXPECT_EQ(events[1]["name"], "ad_2");
    // The view counter is the player's: a new run reads it back.
    Restart();
    EXPECT_EQ(Data::Instance().LookVideoTimes(), 2);
}

// The battle behind a full-screen advert waits: the game clock stands still from the
// show until the close, and runs again at the rate it had.
TEST_F(AdvertTest, TheGameClockStandsStillWhileAFullScreenAdvertCoversTheScreen) {
    const struct {
        bool rewarded;
        float rate;
        float countdown;
    } cases[] = {{true, 1.0f, 5.0f}, {false, 2.0f, 3.0f}};
    SetLevel(12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rewarded ? "rewarded video" : "interstitial");
        LoadEverything();
        engine::Time::SetTimeScale(c.rate);
        Caller caller;
        const float shownAt = engine::Time::time();
        if (c.rewarded)
            AdManager::WatchRewardedVideADS(caller.Callback());
        else
            AdManager::WatchInterstitialADS(caller.Callback());
        ASSERT_TRUE(ads().isShowingFullScreen());
        EXPECT_TRUE(AdManager::IsScreenCovered());
        StepFor(c.countdown + 0.5f);
        EXPECT_EQ(engine::Time::time(), shownAt) << "no game time behind the advert";
        ads().Close();
        app->Step();
        EXPECT_FALSE(AdManager::IsScreenCovered());
        EXPECT_EQ(engine::Time::timeScale(), c.rate);
        StepFor(1.0f);
        EXPECT_NEAR(engine::Time::time() - shownAt, c.rate * (1.0f + 1.0f / 60.0f), 0.05f);
        EXPECT_EQ(caller.results, std::vector<ADResult>{ADResult::Succeed});
        engine::Time::SetTimeScale(1.0f);
    }

    // An interstitial asked for while a video is up fails to show: the clock waits on
    // for the video, and runs once that closes.
    LoadEverything();
    AdManager::WatchRewardedVideADS(first.Callback());
    AdManager::WatchInterstitialADS(second.Callback());
    const float shownAt = engine::Time::time();
    StepFor(5.5f);
    EXPECT_TRUE(AdManager::IsScreenCovered());
    EXPECT_EQ(engine::Time::time(), shownAt);
    ads().Close();
    StepFor(1.0f);
    EXPECT_FALSE(AdManager::IsScreenCovered());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_GT(engine::Time::time(), shownAt + 0.9f);
}

TEST_F(AdvertTest, OfTwoWatchRequestsOnlyTheLaterHearsTheClose) {
    LoadEverything();
    AdManager::WatchRewardedVideADS(first.Callback());
    // The one advert is on screen, so nothing is ready: the later request hears Unable at
    // once, and it holds the one result slot when the advert closes.
    AdManager::WatchRewardedVideADS(second.Callback());
    EXPECT_EQ(second.results, std::vector<ADResult>{ADResult::Unable});
    StepFor(5.1f);
    ads().Close();
    StepFor(1.0f);
    EXPECT_TRUE(first.results.empty());
    EXPECT_EQ(second.results, (std::vector<ADResult>{ADResult::Unable, ADResult::Succeed}));
    EXPECT_EQ(Data::Instance().LookVideoTimes(), 1);
}

TEST_F(AdvertTest, TheBannerHookShowsTheBannerThenLoadsTheNext) {
    LoadEverything();
    const int loads = ads().loadRequests(AdManager::BannerId());
    BattleHooks::Call(BattleHooks::ShowBanner);
    EXPECT_TRUE(ads().isBannerShown());
    EXPECT_EQ(ads().loadRequests(AdManager::BannerId()), loads + 1);
}

TEST_F(AdvertTest, AWonLevelAndTheAttributionStartUp) {
    EXPECT_TRUE(OnlineServices::Attribution().initialised());
    EXPECT_EQ(OnlineServices::Attribution().callbackObjectName(),
              AttributionStarter::kCallbackObjectName);
    BattleHooks::Call(BattleHooks::SendWinLevel, 25);
    AttributionEvents::SendWinLevel(3);
    const auto events = AttributionLines();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "winlevel_25");
    EXPECT_EQ(events[0]["values"], nlohmann::json({{"winlevel", "25"}}));
    EXPECT_EQ(events[1]["name"], "winlevel_3");
    // The developer key is a credential: never in the events file.
    std::ifstream in(OnlineServices::Attribution().file());
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find(ConfigTovan::i()->m_AttributionDevKey), std::string::npos);
}

// The events a service raises on its own reach the game's listeners: the banner's
// refreshes are logged, and a full-screen advert that fails while it plays is logged and
// delivers nothing, so its caller waits for the next advert that closes.
TEST_F(AdvertTest, RefreshesAndFailedPlaybacksAreLoggedAndDeliverNothing) {
    LoadEverything();
    BattleHooks::Call(BattleHooks::ShowBanner);
    ASSERT_TRUE(ads().isBannerShown());
    engine::Log::Capture log;
    ads().RefreshBanner();
    ads().RefreshBanner(true);
    app->Step();
    EXPECT_EQ(log.Count("横幅广告 广告自动刷新成功"), 1u);
    EXPECT_EQ(log.Count("横幅广告 广告自动刷新失败"), 1u);

    SetLevel(12);
    const struct {
        const char* name;
        void (*watch)(VoidDelegateAd);
        const char* line;
        std::string placement;
    } cases[] = {
        {"rewarded", &AdManager::WatchRewardedVideADS, "播放失败 激励视频",
         AdManager::RewardedVideoId()},
        {"interstitial", &AdManager::WatchInterstitialADS, "插屏广告 广告视频播放失败",
         AdManager::InterstitaId()},
    };
    for (const auto& c : cases) {
        Caller caller;
        StepFor(1.1f);  // loaded again
        c.watch(caller.Callback());
        ASSERT_TRUE(ads().isShowingFullScreen()) << c.name;
        StepFor(1.0f);
        const int loads = ads().loadRequests(c.placement);
        log.Clear();
        ads().FailPlayback();
        StepFor(2.0f);
        EXPECT_EQ(log.Count(c.line), 1u) << c.name;
        EXPECT_FALSE(ads().isShowingFullScreen()) << c.name;
        EXPECT_TRUE(caller.results.empty()) << c.name;
        EXPECT_EQ(Data::Instance().LookVideoTimes(), 0) << c.name;
        EXPECT_EQ(ads().loadRequests(c.placement), loads) << c.name << ": no load follows";
    }
}

}  // namespace
