// Colour parsing and packing.
#include "engine/render/Color.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {
namespace {
// Turns colour text into 0..1 floats and packs such colours into 32-bit values. ParseColor reads
// digits through Hex, which gives -1 for a character that is not a hex digit, and compares names
// in lower case.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        text.remove_prefix(1);
        // Checking every character first lets the arithmetic below use Hex without meeting -1.
        for (char c : text)
            if (Hex(c) < 0) return std::nullopt;
        auto byte = [&](std::size_t i) { return float(Hex(text[i]) * 16 + Hex(text[i + 1])) / 255.0f; };
        // One digit is divided by 15, so "#f80" gives 1, 8/15 and 0, the same as "#ff8800" (0x88
        // is 136, and 136/255 is 8/15).
        if (text.size() == 3) return Color(Hex(text[0]) / 15.0f, Hex(text[1]) / 15.0f, Hex(text[2]) / 15.0f, 1.0f);
        if (text.size() == 6) return Color(byte(0), byte(2), byte(4), 1.0f);
        if (text.size() == 8) return Color(byte(0), byte(2), byte(4), byte(6));
        return std::nullopt;
    }
    std::string n(text);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    if (n == "red") return colors::red;
    // The name "green" is half bright; full green is "lime".
    if (n == "green") return Color(0, 0.5f, 0, 1);
    if (n == "lime") return colors::green;
    if (n == "blue") return colors::blue;
    if (n == "white") return colors::white;
    if (n == "black") return colors::black;
    if (n == "yellow") return Color(1, 1, 0, 1);
    if (n == "cyan") return Color(0, 1, 1, 1);
    if (n == "magenta") return Color(1, 0, 1, 1);
    if (n == "grey" || n == "gray") return colors::grey;
    if (n == "orange") return Color(1, 0.65f, 0, 1);
    if (n == "clear") return colors::clear;
    return std::nullopt;
}

std::uint32_t PackColor(const Color& c) {
    // Clamping keeps each channel within its own byte, and adding 0.5 rounds to nearest: 0.5
    // becomes 128.
    auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

}  // namespace engine
