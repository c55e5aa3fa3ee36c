// The listener contract of the advertising interface: one listener per kind of advert,
// its events in the order an advertising SDK documents them. Providers call them on the
// main thread, from the frame loop, never inside one of the provider's own calls.
#pragma once

#include <string>

namespace engine {

class RewardedVideoListener {
  public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnLoaded(const std::string& placementId) = 0;
    virtual void OnLoadFailed(const std::string& placementId, int code,
                              const std::string& message) = 0;
    virtual void OnPlayStart(const std::string& placementId) = 0;
    virtual void OnPlayEnd(const std::string& placementId) = 0;
    virtual void OnPlayFailed(const std::string& placementId, int code,
                              const std::string& message) = 0;
    // `rewarded`: the video ran long enough to earn its reward.
    virtual void OnClosed(const std::string& placementId, bool rewarded) = 0;
    virtual void OnClicked(const std::string& placementId) = 0;
    virtual void OnReward(const std::string& placementId) = 0;
};

class InterstitialListener {
  public:
    virtual ~InterstitialListener() = default;
    virtual void OnLoaded(const std::string& placementId) = 0;
    virtual void OnLoadFailed(const std::string& placementId, int code,
                              const std::string& message) = 0;
    virtual void OnShown(const std::string& placementId) = 0;
    virtual void OnShowFailed(const std::string& placementId, int code,
                              const std::string& message) = 0;
    virtual void OnClosed(const std::string& placementId) = 0;
    virtual void OnClicked(const std::string& placementId) = 0;
    virtual void OnVideoStart(const std::string& placementId) = 0;
    virtual void OnVideoEnd(const std::string& placementId) = 0;
    virtual void OnVideoFailed(const std::string& placementId, int code,
                               const std::string& message) = 0;
};

class BannerListener {
  public:
    virtual ~BannerListener() = default;
    virtual void OnLoaded(const std::string& placementId) = 0;
    virtual void OnLoadFailed(const std::string& placementId, int code,
                              const std::string& message) = 0;
    virtual void OnImpression(const std::string& placementId) = 0;
    virtual void OnClicked(const std::string& placementId) = 0;
    virtual void OnAutoRefreshed(const std::string& placementId) = 0;
    virtual void OnAutoRefreshFailed(const std::string& placementId, int code,
                                     const std::string& message) = 0;
    virtual void OnClosed(const std::string& placementId) = 0;
    virtual void OnCloseButtonTapped(const std::string& placementId) = 0;
};

}  // namespace engine
