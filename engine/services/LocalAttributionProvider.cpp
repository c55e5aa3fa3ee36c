// The local attribution provider: events as JSON lines appended to a file.
#include "engine/services/LocalAttributionProvider.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

// Resolved anew on each call and never cached, so with an empty file_ the path follows whatever
// Paths::DataFolder() returns at that moment.
std::string LocalAttributionProvider::file() const {
    return file_.empty() ? Paths::DataFolder() + "/" + kFileName : file_;
}

void LocalAttributionProvider::Init(const std::string& devKey,
                                    const std::string& callbackObjectName) {
    // An empty argument keeps the key from SetDevKey; with neither, the early return leaves
    // initialised_ unchanged and a later call can still succeed.
    if (!devKey.empty()) devKey_ = devKey;
    if (devKey_.empty()) {
        Log::Warning("attribution: no developer key; events wait in memory");
        return;
    }
    callbackObject_ = callbackObjectName;
    initialised_ = true;
    // Swapping empties waiting_ before the writes, so a repeated Init does not append the same
    // lines twice.
    std::vector<std::string> waiting;
    waiting.swap(waiting_);
    for (const std::string& line : waiting) Append(line);
}

void LocalAttributionProvider::SendEvent(const std::string& name, const AttributionValues& values) {
    nlohmann::ordered_json event;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Dividing by 1000.0 rather than 1000 keeps the milliseconds: a count of 1500 becomes 1.5
    // seconds.
    event["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 1000.0;
    event["name"] = name;
    // Created up front so an event without values still carries {}.
    event["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) event["values"][key] = value;
    // Invalid UTF-8 in a name or value is replaced rather than thrown on.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The line is already built here, so a waiting event keeps the time it was sent, not the time
    // Init wrote it.
    if (!initialised_) {
        waiting_.push_back(line);
        return;
    }
    Append(line);
}

bool LocalAttributionProvider::Append(const std::string& line) {
    const std::string path = file();
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << '\n';
    // Pushes the buffered bytes out now, so a failed write shows in the stream state tested next.
    out.flush();
    if (!out) {
        Log::Error("attribution: cannot append to " + path);
        return false;
    }
    return true;
}

}  // namespace engine
