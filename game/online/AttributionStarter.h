// AttributionStarter: initialises the attribution service on its scene's first frame with
// the developer key of ConfigTovan (never logged).
#pragma once

#include "game/framework/MyBehaviour.h"

class AttributionStarter : public MyBehaviour {
  public:
    // The name of the object that receives the service's callbacks.
    static constexpr const char* kCallbackObjectName = "AttributionCallbacks";

  protected:
    void OnStart() override;
};
