// RewardedVideoCallback: the listener of rewarded videos. Every event is logged; the close
// completes the watch request (AdManager).
#pragma once

#include "engine/services/AdListeners.h"

class RewardedVideoCallback : public engine::RewardedVideoListener {
  public:
    void OnLoaded(const std::string& placementId) override;
    void OnLoadFailed(const std::string& placementId, int code,
                      const std::string& message) override;
    void OnPlayStart(const std::string& placementId) override;
    void OnPlayEnd(const std::string& placementId) override;
    void OnPlayFailed(const std::string& placementId, int code,
                      const std::string& message) override;
    void OnClosed(const std::string& placementId, bool rewarded) override;
    void OnClicked(const std::string& placementId) override;
    void OnReward(const std::string& placementId) override;
};
