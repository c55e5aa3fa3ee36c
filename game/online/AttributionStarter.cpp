// Attribution start-up.
#include "game/online/AttributionStarter.h"

#include "game/framework/MyDebug.h"
#include "game/online/AttributionEvents.h"
#include "game/online/ConfigTovan.h"

// Takes the provider held by AttributionEvents and the key from ConfigTovan, and stops with a
// warning if either is absent. Both must be in place before this component starts, since nothing
// here tries again.
void AttributionStarter::OnStart() {
    MyDebug::Log("attribution: initialisation begins");
    engine::AttributionProvider* attribution = AttributionEvents::Provider();
    const ConfigTovan* config = ConfigTovan::i();
    if (!attribution || !config) {
        MyDebug::LogWarning("attribution: no service or no ConfigTovan; events are not reported");
        return;
    }
    attribution->SetDevKey(config->m_AttributionDevKey);
    attribution->Init(config->m_AttributionDevKey, kCallbackObjectName);
    MyDebug::Log("attribution: initialisation done");
}
