// FieldReader: reads one named field of a JSON object into a typed member, for the
// configuration records (config::Field) and the spreadsheet tables' rows (TableRow) alike.
// A missing key leaves the member as it is; a value of another type, or a number beyond
// the member's range, leaves it too, with one log line naming the field. Only readers of
// data include it (it pulls in the full JSON header).
#pragma once

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/framework/MyDebug.h"

class FieldReader {
public:
    // Whether a JSON number fits a number member of type T (each entry, for a list); other
    // values are the parser's to judge. The library converts by a plain cast, which is
    // undefined beyond T's range.
    template <class T>
    static bool FitsNumber(const nlohmann::json& v) {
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

    // Sets `out` from the object's value `name`; true when it did. `owner` begins the log
    // line before the field's name ("configuration field ConfigTovan.", "table field ").
    template <class T>
    static bool Read(const nlohmann::json& object, const char* name, T& out, std::string_view owner) {
        auto it = object.find(name);
        if (it == object.end()) return false;
        if (!FitsNumber<T>(*it)) {
            MyDebug::LogError(std::string(owner) + name + ": " + it->dump() + " is out of range; kept as it was");
            return false;
        }
        try {
            out = it->template get<T>();
            return true;
        } catch (const nlohmann::json::exception& e) {
            MyDebug::LogError(std::string(owner) + name + ": " + e.what() + "; kept as it was");
            return false;
        }
    }

private:
    template <class T>
    struct IsList : std::false_type {};
    template <class U, class A>
    struct IsList<std::vector<U, A>> : std::true_type {};
};
