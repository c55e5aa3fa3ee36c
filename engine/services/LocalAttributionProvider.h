// LocalAttributionProvider: an attribution provider that keeps events on the machine. Each
// event is appended as one line of JSON to a file in the data folder
// ({"time":..., "name":..., "values":{...}}); events sent before initialisation wait in
// memory and are written, in order, once it is done, as an SDK queues them. The developer
// key is a credential: it is held in memory for the initialisation check and never
// written to the file or the log.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/services/AttributionProvider.h"

namespace engine {

class LocalAttributionProvider : public AttributionProvider {
  public:
    static constexpr const char* kFileName = "AttributionEvents.jsonl";

    // Events go to `file`; empty means kFileName in the data folder, decided at the
    // first write.
    explicit LocalAttributionProvider(std::string file = {}) : file_(std::move(file)) {}

    void SetDevKey(const std::string& devKey) override { devKey_ = devKey; }
    // Needs a developer key (the one given here, else the one set before).
    void Init(const std::string& devKey, const std::string& callbackObjectName) override;
    void SendEvent(const std::string& name, const AttributionValues& values) override;

    bool initialised() const { return initialised_; }
    const std::string& callbackObjectName() const { return callbackObject_; }
    std::size_t waitingCount() const { return waiting_.size(); }
    // The file events are appended to.
    std::string file() const;

  private:
    bool Append(const std::string& line);

    std::string file_;
    std::string devKey_;
    std::string callbackObject_;
    bool initialised_ = false;
    std::vector<std::string> waiting_;  // lines of events sent before initialisation
};

}  // namespace engine
