// ConfigField: reads one field of a configuration record's JSON through the shared field
// reader (FieldReader). A missing key keeps the record's default; a value of the wrong
// type keeps it too and logs one line naming the field. Only record readers include it.
#pragma once

#include <string>

#include "game/resources/FieldReader.h"

namespace config {

// `record` prefixes the field's name in the log line ("ConfigTovan." names ConfigTovan's).
template <class T>
void Field(const nlohmann::json& j, const char* name, T& out, const char* record = "") {
    FieldReader::Read(j, name, out, std::string("configuration field ") + record);
}

}  // namespace config
