// Names of key codes for the automation interface and logs.
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Converts between key codes and names through one table whose index is the enum value, so both
// must keep the same order: "a" is entry 25, as is KeyCode::A. A key added to the enum needs its
// name at the same position here.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "none", "escape", "return", "backspace", "tab", "space", "delete", "home", "end",
    "left", "right", "up", "down",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "leftshift", "rightshift", "leftctrl", "rightctrl", "leftalt", "rightalt"};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : "none";
}

KeyCode KeyCodeFromName(std::string_view name) {
    std::string lower;
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "back" || lower == "esc") return KeyCode::Escape;
    if (lower == "enter") return KeyCode::Return;
    // Starts past "none", which reaches KeyCode::None through the final return like an unknown
    // name.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == lower) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

}  // namespace engine
