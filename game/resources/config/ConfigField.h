// ConfigField: reads one field of a configuration record's JSON. A missing key keeps the
// record's default; a value of the wrong type keeps it too and logs one line naming the
// field. Only record readers include it (it pulls in the full JSON header).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"

namespace config {

// `record` prefixes the field's name in the log line ("ConfigTovan." names ConfigTovan's).
template <class T>
void Field(const nlohmann::json& j, const char* name, T& out, const char* record = "") {
    auto it = j.find(name);
    if (it == j.end()) return;
    try {
        out = it->template get<T>();
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error(std::string("configuration field ") + record + name + ": " + e.what());
    }
}

}  // namespace config
