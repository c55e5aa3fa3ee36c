// AdManager: the game's wrapper of the advertising service. The scene carries one; its
// first frame initialises the service and starts one load of each kind. Watch requests
// show a ready rewarded video or interstitial and report the outcome to the one waiting
// caller (funADResult): Unable at once when nothing is ready (with a toast and a new
// load), Succeed 0.8 s of game time after the advert closed, with the view counted for
// attribution. Interstitials are skipped (Succeed at once) up to level 9. The banner is
// shown by level loading from level 7. While a rewarded video or an interstitial covers
// the screen the game clock stands still (the battle behind it waits) and its rate comes
// back when the advert closes or fails to show. The service comes through
// engine::AdProvider; every listener event arrives on the main thread from the frame loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/AdProvider.h"
#include "game/framework/MyBehaviour.h"
#include "game/online/ADResult.h"
#include "game/online/BannerCallback.h"
#include "game/online/InterstitalCallback.h"
#include "game/online/RewardedVideoCallback.h"

class AdManager : public MyBehaviour {
  public:
    static constexpr const char* kNotLoadedToast = "广告未加载成功,请稍后再试";
    static constexpr float kCloseDelaySeconds = 0.8f;
    // Interstitials are shown only above this level.
    static constexpr int kInterstitialAfterLevel = 9;

    // Placement ids, from ConfigTovan.
    static std::string RewardedVideoId();
    static std::string BannerId();
    static std::string InterstitaId();

    static inline std::shared_ptr<RewardedVideoCallback> m_RewardedVideoCallback;
    static inline std::shared_ptr<BannerCallback> m_BannerCallback;
    static inline std::shared_ptr<InterstitalCallback> m_InterstitalCallback;
    // The callback of the most recent watch request; each request replaces it.
    static inline VoidDelegateAd funADResult;
    static inline bool isRewardedVideo = false;  // declared, not read

    // The advertising service (set by OnlineServices::Install; tests set their own).
    static void SetProvider(engine::AdProvider* provider) { s_provider = provider; }
    static engine::AdProvider* Provider() { return s_provider; }
    // How a toast is shown (the screens install theirs; until then it is logged).
    static inline std::function<void(const std::string&)> Toast;

    static void WatchRewardedVideADS(VoidDelegateAd fun);
    static void WatchInterstitialADS(VoidDelegateAd fun);
    static void ShowRewardedVideo();
    static void ShowInterstital();
    static void ShowBanner();
    static void LoadRewardedVideo();
    static void LoadInterstital();
    static void LoadBanner();

    // Whether the service holds a loaded advert of the placement (Data's two properties).
    static bool isReadyRewardedAd();
    static bool isInterstitialAdReady();

    // The close of a full-screen advert: the clock runs again, the delivery 0.8 s later
    // and the next load.
    static void OnFullScreenClosed(bool rewardedVideo);
    // A full-screen advert that was asked for did not come on screen (the listeners'
    // failed show or playback): the clock runs again.
    static void OnFullScreenFailed();
    // A full-screen advert covers the screen (asked for, not closed or failed yet).
    static bool IsScreenCovered() { return s_covers > 0; }

    static void ResetForTests();

  protected:
    void OnStart() override;
    void Update() override;

  private:
    static void Deliver(ADResult result);
    static void DeliverAfterClose();
    static void NothingReady();
    static void ShowToast(const std::string& text);
    static void CoverScreen();
    static void UncoverScreen();
    static inline engine::AdProvider* s_provider = nullptr;
    // Full-screen adverts asked for and not yet ended (a second one asked for while one
    // shows fails on its own), and the clock's rate before the first of them.
    static inline int s_covers = 0;
    static inline float s_rateBeforeCover = 1.0f;
};
