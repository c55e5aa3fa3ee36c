// AttributionEvents: the two in-app events the game reports to the attribution service:
// a won level ("winlevel_" + level) and a completed full-screen advert ("ad_" + the
// persisted count of completed adverts, raised by one first).
#pragma once

#include "engine/services/AttributionProvider.h"
#include "game/framework/MyBehaviour.h"

class AttributionEvents : public MyBehaviour {
  public:
    static void SendWinLevel(int level);
    static void SendWaichADS();

    // The attribution service (set by OnlineServices::Install; tests set their own).
    static void SetProvider(engine::AttributionProvider* provider) { s_provider = provider; }
    static engine::AttributionProvider* Provider() { return s_provider; }

  private:
    static inline engine::AttributionProvider* s_provider = nullptr;
};
