// AttributionProvider: the attribution interface the game reports in-app events to,
// shaped like an attribution SDK: a developer key, initialisation naming the object that
// receives the SDK's callbacks, and named events with a map of text values.
// LocalAttributionProvider is the one implementation here.
#pragma once

#include <map>
#include <string>

namespace engine {

using AttributionValues = std::map<std::string, std::string>;

class AttributionProvider {
  public:
    virtual ~AttributionProvider() = default;
    virtual void SetDevKey(const std::string& devKey) = 0;
    virtual void Init(const std::string& devKey, const std::string& callbackObjectName) = 0;
    virtual void SendEvent(const std::string& name, const AttributionValues& values) = 0;
};

}  // namespace engine
