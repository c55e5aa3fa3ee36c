// LocalAdProvider: an advertising provider that behaves like a real SDK without a
// network. A load takes time (settings.loadSeconds of real time) before the placement is
// ready; showing a full-screen advert puts a placeholder over everything (drawn with the
// interface toolkit: a dark screen, a title, a countdown and, once the countdown is over,
// a close button); the banner is a strip at the bottom of the screen with a small close
// button. Every listener event is queued and delivered by Tick on the main thread, so no
// listener ever runs inside one of the provider's calls. Time is real (unscaled) time.
// The events a real service raises on its own (a banner's auto-refresh, a video that fails
// while it plays) come from RefreshBanner and FailPlayback, so every listener path can run.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/AdProvider.h"

namespace engine {

class Application;
class GameObject;
class Text;

class LocalAdProvider : public AdProvider {
  public:
    struct Settings {
        float loadSeconds = 1.5f;          // from a load to its "loaded" event
        float rewardedSeconds = 5.0f;      // a rewarded video's countdown (its reward at the end)
        float interstitialSeconds = 3.0f;  // an interstitial's countdown
        bool failLoads = false;            // every load ends with "load failed" (no fill)
        // A shown banner refreshes itself this often (0: never); with failLoads each
        // refresh fails instead.
        float bannerRefreshSeconds = 0.0f;
    };

    // Error codes of the failure events.
    static constexpr int kNotInitialised = 1;
    static constexpr int kNoFill = 2;
    static constexpr int kNotReady = 3;
    static constexpr int kAlreadyShowing = 4;
    static constexpr int kPlaybackFailed = 5;

    // Names of the placeholder's objects (tests and automation find them by path).
    static constexpr const char* kPlaceholderName =
        "AdvertPlaceholder";                                    // /Backdrop, /Countdown, /Close
    static constexpr const char* kBannerName = "AdvertBanner";  // /Strip, /Strip/Close

    LocalAdProvider() = default;
    explicit LocalAdProvider(Settings s) : settings(s) {}
    ~LocalAdProvider() override;

    Settings settings;

    // Ticks the provider in the after-input phase of every frame of `app` (once per app).
    void AttachTo(Application& app);
    // Advances loads and countdowns by the unscaled clock, then delivers queued events.
    void Tick();

    void SetCustomData(const std::map<std::string, std::string>& data) override {
        customData_ = data;
    }
    void SetDebugLog(bool on) override { debugLog_ = on; }
    void SetChannel(const std::string& channel, const std::string& subChannel) override;
    void Init(const std::string& appId, const std::string& appKey) override;

    void SetRewardedVideoListener(std::shared_ptr<RewardedVideoListener> l) override {
        rewardedListener_ = l;
    }
    void LoadRewardedVideo(const std::string& placementId, const AdExtras& extras) override;
    bool IsRewardedVideoReady(const std::string& placementId) const override;
    void ShowRewardedVideo(const std::string& placementId) override;

    void SetInterstitialListener(std::shared_ptr<InterstitialListener> l) override {
        interstitialListener_ = l;
    }
    void LoadInterstitial(const std::string& placementId, const AdExtras& extras) override;
    bool IsInterstitialReady(const std::string& placementId) const override;
    void ShowInterstitial(const std::string& placementId) override;

    void SetBannerListener(std::shared_ptr<BannerListener> l) override { bannerListener_ = l; }
    void LoadBanner(const std::string& placementId, const AdExtras& extras) override;
    void ShowBanner(const std::string& placementId, BannerPosition position) override;

    // --- what is on screen (tests, automation) -----------------------------------------
    bool initialised() const { return initialised_; }
    bool isShowingFullScreen() const;
    bool isBannerShown() const;
    // The seconds the countdown still shows (0 once the close button is up).
    int countdownShown() const;
    // What the close button does; nothing before the countdown is over.
    void Close();
    // What a tap on the advert itself does.
    void Click();
    // The shown banner refreshes itself now: "auto-refreshed", or "auto-refresh failed"
    // (no fill) when `fail`. Nothing without a banner on screen.
    void RefreshBanner(bool fail = false);
    // The full-screen advert on screen fails while it plays: a rewarded video reports
    // "playback failed", an interstitial "video failed to play"; the placeholder goes
    // without a close event, as a service's failed playback does. Nothing without one.
    void FailPlayback(int code = kPlaybackFailed,
                      const std::string& message = "the video could not be played");
    // Loads asked for so far, per kind (tests count them).
    int loadRequests(const std::string& placementId) const;
    const std::map<std::string, std::string>& customData() const { return customData_; }
    bool debugLog() const { return debugLog_; }
    // The extras of the last load of a placement.
    AdExtras lastExtras(const std::string& placementId) const;

  private:
    enum class Kind { Rewarded, Interstitial, Banner };
    struct Slot {
        enum class State { Idle, Loading, Ready } state = State::Idle;
        double readyAt = 0.0;
        int loads = 0;
        AdExtras extras;
    };
    struct Showing {
        Kind kind = Kind::Rewarded;
        std::string placementId;
        double endsAt = 0.0;
        bool finished = false;  // the countdown is over: close button up, reward earned
        Ref<GameObject> root;
        Ref<Text> countdown;
        Ref<GameObject> closeButton;
    };

    std::map<std::string, Slot>& SlotsOf(Kind kind);
    const std::map<std::string, Slot>& SlotsOf(Kind kind) const;
    void Load(Kind kind, const std::string& placementId, const AdExtras& extras);
    bool IsReady(Kind kind, const std::string& placementId) const;
    void ShowFullScreen(Kind kind, const std::string& placementId);
    void BuildPlaceholder(Showing& showing, float seconds);
    void BuildBanner(const std::string& placementId, const AdExtras& extras,
                     BannerPosition position);
    void CloseBanner();
    void Queue(std::function<void()> event) { queue_.push_back(std::move(event)); }
    void LoadFinished(Kind kind, const std::string& placementId, bool failed);

    bool initialised_ = false;
    bool debugLog_ = false;
    std::map<std::string, std::string> customData_;
    std::map<std::string, Slot> rewarded_, interstitial_, banner_;
    std::unique_ptr<Showing> showing_;
    Ref<GameObject> bannerView_;
    std::string bannerPlacement_;
    double bannerRefreshAt_ = 0.0;
    std::shared_ptr<RewardedVideoListener> rewardedListener_;
    std::shared_ptr<InterstitialListener> interstitialListener_;
    std::shared_ptr<BannerListener> bannerListener_;
    std::vector<std::function<void()>> queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
