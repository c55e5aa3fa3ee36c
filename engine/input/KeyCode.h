// KeyCode: the keys the engine knows, independent of the window library. Escape is the
// back key (the phone's back button maps to it).
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class KeyCode {
    None = 0,
    Escape, Return, Backspace, Tab, Space, Delete, Home, End,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

// Lower-case names used by the automation interface ("escape", "return", "a", "f11", "1").
std::string_view KeyCodeName(KeyCode key);
// KeyCode::None when the name is unknown; "back", "enter" and "esc" are accepted aliases.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace engine
