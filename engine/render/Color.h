// Colours: RGBA in 0..1 as glm::vec4, with parsing of "#RRGGBB[AA]" and a few names
// (the set rich-text colour tags accept).
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace engine {

using Color = glm::vec4;

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color yellow{1, 0.92f, 0.016f, 1};
inline constexpr Color grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color clear{0, 0, 0, 0};
}  // namespace colors

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a name (red, green, blue, white, black, yellow, cyan,
// magenta, grey/gray, orange, clear); nullopt otherwise.
std::optional<Color> ParseColor(std::string_view text);
// Packs to bytes R, G, B, A in memory order (little-endian 0xAABBGGRR).
std::uint32_t PackColor(const Color& c);

}  // namespace engine
