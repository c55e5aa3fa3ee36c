// ConfigField: reads one field of a configuration record's JSON. A missing key keeps the
// record's default; a value of the wrong type keeps it too and logs one line naming the
// field. Only record readers include it (it pulls in the full JSON header).
#pragma once

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace config {

// Whether a JSON number fits a number field of type T; other values are the parser's to
// judge. The library converts by a plain cast, which is undefined beyond T's range.
template <class T>
struct IsList : std::false_type {};
template <class U, class A>
struct IsList<std::vector<U, A>> : std::true_type {};

template <class T>
bool FitsNumber(const nlohmann::json& v) {
    if constexpr (IsList<T>::value) {
        if (!v.is_array()) return true;
        for (const auto& item : v)
            if (!FitsNumber<typename T::value_type>(item)) return false;
        return true;
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (!v.is_number()) return true;
        const double d = v.template get<double>();
        return d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
               d <= static_cast<double>(std::numeric_limits<T>::max());
    } else {
        return true;
    }
}

// `record` prefixes the field's name in the log line ("ConfigTovan." names ConfigTovan's).
template <class T>
void Field(const nlohmann::json& j, const char* name, T& out, const char* record = "") {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!FitsNumber<T>(*it)) {
        engine::Log::Error(std::string("configuration field ") + record + name + ": " + it->dump() +
                           " is out of range; kept its default");
        return;
    }
    try {
        out = it->template get<T>();
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error(std::string("configuration field ") + record + name + ": " + e.what());
    }
}

}  // namespace config
