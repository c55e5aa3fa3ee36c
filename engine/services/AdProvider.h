// AdProvider: the advertising interface the game shows adverts through (rewarded videos,
// interstitials and a banner), shaped like an advertising SDK: initialise with an app id
// and key, register a listener per kind, load for a placement id with extra settings, ask
// whether a placement is ready, show it. Results come back through the listeners only.
// LocalAdProvider is the one implementation here; a phone build would wrap a real SDK.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/services/AdListeners.h"

namespace engine {

using AdExtras = std::map<std::string, std::string>;

enum class BannerPosition { Bottom, Top };

class AdProvider {
  public:
    // Keys of the banner's load extras.
    static constexpr const char* kBannerSize = "banner_size";                    // "WIDTHxHEIGHT"
    static constexpr const char* kBannerSizeInPixels = "banner_size_in_pixels";  // "1": pixels
    static constexpr const char* kInlineAdaptiveWidth = "inline_adaptive_width";
    static constexpr const char* kInlineAdaptiveOrientation =
        "inline_adaptive_orientation";  // see Orientation*
    static constexpr const char* kOrientationPortrait = "portrait";
    static constexpr const char* kOrientationLandscape = "landscape";

    virtual ~AdProvider() = default;

    virtual void SetCustomData(const std::map<std::string, std::string>& data) = 0;
    virtual void SetDebugLog(bool on) = 0;
    virtual void SetChannel(const std::string& channel, const std::string& subChannel) = 0;
    // Nothing loads before this.
    virtual void Init(const std::string& appId, const std::string& appKey) = 0;

    virtual void SetRewardedVideoListener(std::shared_ptr<RewardedVideoListener> listener) = 0;
    virtual void LoadRewardedVideo(const std::string& placementId, const AdExtras& extras) = 0;
    virtual bool IsRewardedVideoReady(const std::string& placementId) const = 0;
    virtual void ShowRewardedVideo(const std::string& placementId) = 0;

    virtual void SetInterstitialListener(std::shared_ptr<InterstitialListener> listener) = 0;
    virtual void LoadInterstitial(const std::string& placementId, const AdExtras& extras) = 0;
    virtual bool IsInterstitialReady(const std::string& placementId) const = 0;
    virtual void ShowInterstitial(const std::string& placementId) = 0;

    virtual void SetBannerListener(std::shared_ptr<BannerListener> listener) = 0;
    virtual void LoadBanner(const std::string& placementId, const AdExtras& extras) = 0;
    virtual void ShowBanner(const std::string& placementId, BannerPosition position) = 0;
};

}  // namespace engine
