// UTF-8 helpers for text layout and input fields.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes the code point at i and moves i past it; malformed bytes give U+FFFD.
char32_t NextCodepoint(std::string_view s, std::size_t& i);
void AppendUtf8(std::string& out, char32_t cp);
// Removes the last code point (backspace in an input field).
void PopBackUtf8(std::string& s);
// Number of code points.
std::size_t Utf8Length(std::string_view s);

}  // namespace engine
