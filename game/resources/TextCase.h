// Lower-casing of resource ids: the loader compares ids without regard to ASCII case.
#pragma once

#include <algorithm>
#include <string>

inline std::string ToLowerAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });
    return s;
}
