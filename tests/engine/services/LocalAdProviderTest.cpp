// The local advertising provider: loads that take time, readiness, the full-screen
// placeholder with its countdown and close button (pressed through the event system),
// the banner at the bottom, and listener events that arrive only from the frame's tick.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/ui/Text.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::LocalAdProvider;

// Every listener event as "kind:event:placement[:detail]".
struct Recorder : engine::RewardedVideoListener,
                  engine::InterstitialListener,
                  engine::BannerListener {
    // One log takes the events of all three listener kinds, so a test can compare the order in
    // which different adverts report.
    std::vector<std::string> events;
    void Add(const std::string& e) { events.push_back(e); }
    // rewarded
    void OnLoaded(const std::string& p) override { Add("loaded:" + p); }
    // The message text is dropped and the code kept, so the expected strings tell failures apart
    // by number alone.
    void OnLoadFailed(const std::string& p, int code, const std::string&) override {
        Add("loadFailed:" + p + ":" + std::to_string(code));
    }
    void OnPlayStart(const std::string& p) override { Add("playStart:" + p); }
    void OnPlayEnd(const std::string& p) override { Add("playEnd:" + p); }
    void OnPlayFailed(const std::string& p, int code, const std::string&) override {
        Add("playFailed:" + p + ":" + std::to_string(code));
    }
    // The rewarded video's close carries a flag, written as a suffix: "closed:rv:reward" when it
    // is true, plain "closed:rv" when it is false.
    void OnClosed(const std::string& p, bool rewarded) override {
        Add("closed:" + p + (rewarded ? ":reward" : ""));
    }
    void OnReward(const std::string& p) override { Add("reward:" + p); }
    // interstitial (OnLoaded, OnLoadFailed and OnClicked are shared by name)
    void OnShown(const std::string& p) override { Add("shown:" + p); }
    void OnShowFailed(const std::string& p, int code, const std::string&) override {
        Add("showFailed:" + p + ":" + std::to_string(code));
    }
    // This one function overrides OnClosed in every base that declares it with a single argument.
    // The event names no advert kind, so the placement id has to tell them apart.
    void OnClosed(const std::string& p) override { Add("closed:" + p); }
    void OnClicked(const std::string& p) override { Add("clicked:" + p); }
    void OnVideoStart(const std::string& p) override { Add("videoStart:" + p); }
    void OnVideoEnd(const std::string& p) override { Add("videoEnd:" + p); }
    void OnVideoFailed(const std::string& p, int code, const std::string&) override {
        Add("videoFailed:" + p + ":" + std::to_string(code));
    }
    // banner
    void OnImpression(const std::string& p) override { Add("impression:" + p); }
    void OnAutoRefreshed(const std::string& p) override { Add("refreshed:" + p); }
    // Unlike the other failures, this one records no code, so the expected string is just
    // "refreshFailed:bn".
    void OnAutoRefreshFailed(const std::string& p, int, const std::string&) override {
        Add("refreshFailed:" + p);
    }
    void OnCloseButtonTapped(const std::string& p) override { Add("closeTapped:" + p); }
};

class LocalAdProviderTest : public enginetest::EngineFixture {
  protected:
    // Init is left to the tests, because one of them needs a load made before it. The listeners
    // are set here, ahead of any load, so that no event is missed.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        recorder = std::make_shared<Recorder>();
        // The waits in the tests are chosen against these lengths: 1.1 s outlasts a load, 3.1 s an
        // interstitial. Changing a length means checking those waits too.
        ads.settings = {.loadSeconds = 1.0f, .rewardedSeconds = 5.0f, .interstitialSeconds = 3.0f};
        ads.AttachTo(*app);
        ads.SetRewardedVideoListener(recorder);
        ads.SetInterstitialListener(recorder);
        ads.SetBannerListener(recorder);
    }
    // Counts 60 frames to the second. Adding 0.5 before the cast rounds to the nearest frame, so
    // 1.1 s gives 66 frames even if the product falls just under 66.
    void Seconds(float s) { app->StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Brings all three placements to ready: 66 frames pass the 1 s load time. The log is then
    // emptied, so a test that starts here sees no "loaded" events. It needs settings.failLoads to
    // be off.
    void LoadAll() {
        ads.Init("a0123456789abc", "0123456789abcdef0123456789abcdef");
        ads.LoadRewardedVideo("rv", {});
        ads.LoadInterstitial("in", {});
        ads.LoadBanner("bn", {{engine::AdProvider::kBannerSize, "1080x200"}});
        Seconds(1.1f);
        recorder->events.clear();
    }
    // The centre of an interface element, in screen pixels.
    static glm::vec2 CentreOf(const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        // EXPECT_NE records the failure but does not leave the function, and the ASSERT forms
        // cannot be used where a value is returned, so null has to be handled before the object is
        // used.
        if (!go) return {};
        // The cast is not checked at run time: the path must name an interface element, whose
        // transform is a RectTransform.
        return static_cast<engine::RectTransform&>(go->transform()).GetScreenRect().center();
    }
    // The same recorder is registered for all three listener roles. Members are destroyed in
    // reverse order, so the provider goes before this pointer does.
    std::shared_ptr<Recorder> recorder;
    LocalAdProvider ads;
};

TEST_F(LocalAdProviderTest, ALoadTakesTimeAndReadinessFollowsIt) {
    ads.Init("a0123456789abc", "0123456789abcdef0123456789abcdef");
    ads.LoadRewardedVideo("rv", {{"UserId", "u1"}});
    EXPECT_FALSE(ads.IsRewardedVideoReady("rv"));
    Seconds(0.5f);
    EXPECT_FALSE(ads.IsRewardedVideoReady("rv"));
    EXPECT_TRUE(recorder->events.empty());
    // 30 frames and then 36 make 66, or 1.1 s, which is past the 1 s load time; the check above
    // stood at half of it.
    Seconds(0.6f);
    EXPECT_TRUE(ads.IsRewardedVideoReady("rv"));
    EXPECT_EQ(recorder->events, std::vector<std::string>{"loaded:rv"});
    EXPECT_EQ(ads.lastExtras("rv").at("UserId"), "u1");
    // Another placement is not ready because this one is.
    EXPECT_FALSE(ads.IsRewardedVideoReady("other"));
}

TEST_F(LocalAdProviderTest, LoadsFailBeforeInitialisationAndWithoutFill) {
    // There has been no Init yet, so the load is refused with code 1. The second half of the test
    // initialises first and gets code 2 for a load that finds no advert.
    ads.LoadInterstitial("in", {});
    EXPECT_TRUE(recorder->events.empty());  // never inside the call
    app->Step();
    EXPECT_EQ(recorder->events, std::vector<std::string>{"loadFailed:in:1"});

    recorder->events.clear();
    ads.Init("a0123456789abc", "0123456789abcdef0123456789abcdef");
    ads.settings.failLoads = true;
    ads.LoadInterstitial("in", {});
    Seconds(1.1f);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"loadFailed:in:2"});
    EXPECT_FALSE(ads.IsInterstitialReady("in"));
}

TEST_F(LocalAdProviderTest, ShowingWhatIsNotReadyFailsFromTheNextTick) {
    ads.Init("a0123456789abc", "0123456789abcdef0123456789abcdef");
    ads.ShowRewardedVideo("rv");
    ads.ShowInterstitial("in");
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_FALSE(ads.isShowingFullScreen());
    app->Step();
    // The parentheses keep the macro from splitting the braced list at its comma. The failures
    // come in the order of the calls, each with code 3 for an advert that is not ready.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"playFailed:rv:3", "showFailed:in:3"}));
}

TEST_F(LocalAdProviderTest, ARewardedVideoCountsDownThenTheCloseButtonClosesIt) {
    LoadAll();
    ads.ShowRewardedVideo("rv");
    EXPECT_FALSE(ads.IsRewardedVideoReady("rv"));  // used up
    ASSERT_NE(engine::GameObject::Find("AdvertPlaceholder"), nullptr);
    auto* countdown =
        engine::GameObject::Find("AdvertPlaceholder/Countdown")->GetComponent<engine::Text>();
    // The full length is on the countdown as soon as the show call returns, before any tick.
    EXPECT_EQ(countdown->text(), "5");
    EXPECT_EQ(engine::GameObject::Find("AdvertPlaceholder/Close"), nullptr);  // not up yet
    app->Step();
    EXPECT_EQ(recorder->events, std::vector<std::string>{"playStart:rv"});

    Seconds(2.0f);
    // The single step and these 120 frames use up about 2 of the 5 seconds, so 3 is on display.
    EXPECT_EQ(countdown->text(), "3");
    EXPECT_EQ(ads.countdownShown(), 3);
    // The backdrop takes a tap: a click on the advert, and nothing closes.
    Tap(CentreOf("AdvertPlaceholder/Backdrop"));
    ads.Close();  // before the countdown is over: nothing
    EXPECT_TRUE(ads.isShowingFullScreen());
    // Together with the frames already stepped this makes at least 307, past the 300 of a 5 s
    // video. The end and the reward are reported, but the advert stays up until it is closed.
    Seconds(3.1f);
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"playStart:rv", "clicked:rv", "playEnd:rv", "reward:rv"}));
    ASSERT_NE(engine::GameObject::Find("AdvertPlaceholder/Close"), nullptr);

    // The close button, pressed through the interface's event system.
    Tap(CentreOf("AdvertPlaceholder/Close"));
    // The tap does not deliver the close event itself; that takes a tick.
    app->Step();
    EXPECT_FALSE(ads.isShowingFullScreen());
    EXPECT_EQ(engine::GameObject::Find("AdvertPlaceholder"), nullptr);
    EXPECT_EQ(recorder->events.back(), "closed:rv:reward");
}

TEST_F(LocalAdProviderTest, AnInterstitialReportsItsEventsInOrderAndOnlyOneShowsAtATime) {
    LoadAll();
    ads.ShowInterstitial("in");
    ads.LoadRewardedVideo("rv", {});  // still ready from LoadAll: nothing changes
    ads.ShowRewardedVideo("rv");      // refused: the interstitial is on screen
    // 186 frames outlast the 3 s interstitial, so the Close that follows is accepted. The same
    // call made during a countdown does nothing.
    Seconds(3.1f);
    ads.Close();
    app->Step();
    // The refusal, code 4, stands after the interstitial's two start events because its show call
    // came second. The repeated load adds no "loaded:rv".
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"shown:in", "videoStart:in", "playFailed:rv:4",
                                        "videoEnd:in", "closed:in"}));
    EXPECT_TRUE(ads.IsRewardedVideoReady("rv"));  // the refused show used nothing up
}

TEST_F(LocalAdProviderTest, TheBannerStandsAtTheBottomAcrossTheScreenUntilItsCloseButton) {
    LoadAll();
    ads.ShowBanner("bn", engine::BannerPosition::Bottom);
    ASSERT_TRUE(ads.isBannerShown());
    auto& strip = static_cast<engine::RectTransform&>(
        engine::GameObject::Find("AdvertBanner/Strip")->transform());
    const engine::ScreenRect r = strip.GetScreenRect();
    // Screen rectangles have y = 0 at the bottom edge, so a minimum of 0 puts the strip at the
    // foot of the screen.
    EXPECT_FLOAT_EQ(r.min.y, 0.0f);
    EXPECT_FLOAT_EQ(r.min.x, 0.0f);
    EXPECT_FLOAT_EQ(r.size.x, 540.0f);
    EXPECT_FLOAT_EQ(r.size.y, 100.0f);  // 1080 x 200 at half the width
    app->Step();
    EXPECT_EQ(recorder->events, std::vector<std::string>{"impression:bn"});

    // Shown again without a fresh load: the banner stays as it is.
    ads.ShowBanner("bn", engine::BannerPosition::Bottom);
    app->Step();
    // The count is still 1: showing the banner again raised neither a second impression nor a
    // failure.
    EXPECT_EQ(recorder->events.size(), 1u);

    Tap(CentreOf("AdvertBanner/Strip/Close"));
    app->Step();
    EXPECT_FALSE(ads.isBannerShown());
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"impression:bn", "closeTapped:bn", "closed:bn"}));
}

TEST_F(LocalAdProviderTest, APlaceholderDestroyedFromOutsideEndsTheAdvertAsClosed) {
    LoadAll();
    ads.ShowInterstitial("in");
    // The provider is not told of this: the placeholder is removed through the scene, with neither
    // Close nor the button involved. The advert must still end, or isShowingFullScreen would stay
    // true.
    app->scene().Destroy(engine::GameObject::Find("AdvertPlaceholder"));
    app->StepFrames(2);
    EXPECT_FALSE(ads.isShowingFullScreen());
    EXPECT_EQ(recorder->events.back(), "closed:in");
}

// The events a service raises on its own, on demand: each from the next tick, none without
// its advert on screen, and a failed playback ends the advert with no close.
TEST_F(LocalAdProviderTest, RefreshesAndFailedPlaybacksRaiseTheirEventsOnDemand) {
    // The lambdas capture nothing, so they convert to plain function pointers and get the provider
    // as an argument. FailPlayback without arguments reports code 5; a code passed in, such as 7,
    // is reported as given.
    const struct {
        const char* name;
        void (*show)(LocalAdProvider&);
        void (*act)(LocalAdProvider&);
        std::vector<std::string> events;  // after the show's own
        bool fullScreenAfter;
    } cases[] = {
        {"nothing on screen", [](LocalAdProvider&) {},
         [](LocalAdProvider& a) {
             a.RefreshBanner();
             a.FailPlayback();
         },
         {}, false},
        {"a refresh", [](LocalAdProvider& a) { a.ShowBanner("bn", engine::BannerPosition::Bottom); },
         [](LocalAdProvider& a) { a.RefreshBanner(); }, {"refreshed:bn"}, false},
        {"a failed refresh",
         [](LocalAdProvider& a) { a.ShowBanner("bn", engine::BannerPosition::Bottom); },
         [](LocalAdProvider& a) { a.RefreshBanner(true); }, {"refreshFailed:bn"}, false},
        {"a rewarded video failing", [](LocalAdProvider& a) { a.ShowRewardedVideo("rv"); },
         [](LocalAdProvider& a) { a.FailPlayback(); }, {"playFailed:rv:5"}, false},
        {"an interstitial failing", [](LocalAdProvider& a) { a.ShowInterstitial("in"); },
         [](LocalAdProvider& a) { a.FailPlayback(7, "decoder"); }, {"videoFailed:in:7"}, false},
    };
    // The cases share one provider, and nothing hides the banner between them. The case with
    // nothing on screen therefore has to stay first: after a banner case, its RefreshBanner would
    // find a banner.
    for (const auto& c : cases) {
        // Showing an advert uses up its load, so each case loads afresh.
        LoadAll();
        c.show(ads);
        app->Step();
        // Drops what the show itself raised, such as "impression:bn", so the lists in the table
        // hold just the events of the act.
        recorder->events.clear();
        c.act(ads);
        EXPECT_TRUE(recorder->events.empty()) << c.name << ": never inside the call";
        app->Step();
        EXPECT_EQ(recorder->events, c.events) << c.name;
        EXPECT_EQ(ads.isShowingFullScreen(), c.fullScreenAfter) << c.name;
        app->StepFrames(2);
        EXPECT_EQ(engine::GameObject::Find("AdvertPlaceholder"), nullptr) << c.name;
        // 6 s is longer than the 5 s rewarded video, so a countdown still running after the
        // failure would show up here as "playEnd" and "reward".
        Seconds(6.0f);  // no close ever follows a failed playback
        EXPECT_EQ(recorder->events, c.events) << c.name;
    }
}

TEST_F(LocalAdProviderTest, AShownBannerRefreshesItselfOnItsPeriod) {
    ads.settings.bannerRefreshSeconds = 2.0f;
    LoadAll();
    ads.ShowBanner("bn", engine::BannerPosition::Bottom);
    // With a period of 2 s, refreshes fall at about 2 s and 4 s; the next is due at about 6 s.
    Seconds(4.5f);
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"impression:bn", "refreshed:bn", "refreshed:bn"}));
    ads.settings.failLoads = true;
    recorder->events.clear();
    // This runs on to about 6.5 s, past the third refresh and short of a fourth. With failLoads
    // on, that one refresh is reported as failed.
    Seconds(2.0f);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"refreshFailed:bn"});
}

}  // namespace
