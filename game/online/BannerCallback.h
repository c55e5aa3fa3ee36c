// BannerCallback: the listener of the banner; every event is only logged.
#pragma once

#include "engine/services/AdListeners.h"

// Receives the banner events of the advertising service and has no fields, so one instance can
// serve any placement, each event bringing its own id. AdManager creates it on the first banner
// load and keeps it for later ones.
class BannerCallback : public engine::BannerListener {
  public:
    void OnLoaded(const std::string& placementId) override;
    void OnLoadFailed(const std::string& placementId, int code,
                      const std::string& message) override;
    void OnImpression(const std::string& placementId) override;
    void OnClicked(const std::string& placementId) override;
    void OnAutoRefreshed(const std::string& placementId) override;
    void OnAutoRefreshFailed(const std::string& placementId, int code,
                             const std::string& message) override;
    void OnClosed(const std::string& placementId) override;
    void OnCloseButtonTapped(const std::string& placementId) override;
};
