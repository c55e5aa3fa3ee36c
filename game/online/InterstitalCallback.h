// InterstitalCallback: the listener of interstitials. Every event is logged; the close
// completes the watch request (AdManager).
#pragma once

#include "engine/services/AdListeners.h"

// Receives the interstitial events of the engine's listener interface and keeps no state of its
// own, so one object can serve several placements. Each handler is told the placement id. The
// three failure handlers also get a code and a message, which end up in the log line.
class InterstitalCallback : public engine::InterstitialListener {
  public:
    void OnLoaded(const std::string& placementId) override;
    void OnLoadFailed(const std::string& placementId, int code,
                      const std::string& message) override;
    void OnShown(const std::string& placementId) override;
    void OnShowFailed(const std::string& placementId, int code,
                      const std::string& message) override;
    void OnClosed(const std::string& placementId) override;
    void OnClicked(const std::string& placementId) override;
    void OnVideoStart(const std::string& placementId) override;
    void OnVideoEnd(const std::string& placementId) override;
    void OnVideoFailed(const std::string& placementId, int code,
                       const std::string& message) override;
};
