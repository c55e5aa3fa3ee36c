// WardType: the four directions of the moving components (AddMove, MoveWard, the pointer
// relays), with their unit vectors in the parent's space, and the opposite of each.
#pragma once

#include <array>
#include <glm/vec3.hpp>

enum class WardType { Up = 0, Down = 1, Left = 2, Right = 3 };

// The unit vectors of Up, Down, Left and Right, in that order.
inline constexpr std::array<glm::vec3, 4> kWardDirections{
    glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(-1.0f, 0.0f, 0.0f),
    glm::vec3(1.0f, 0.0f, 0.0f)};

inline glm::vec3 WardDirection(WardType ward) {
    const int i = static_cast<int>(ward);
    return i >= 0 && i < 4 ? kWardDirections[static_cast<std::size_t>(i)] : glm::vec3(0.0f);
}

// Up and Down, Left and Right swap.
inline WardType OppositeWard(WardType ward) {
    switch (ward) {
        case WardType::Up:
            return WardType::Down;
        case WardType::Down:
            return WardType::Up;
        case WardType::Left:
            return WardType::Right;
        case WardType::Right:
            return WardType::Left;
    }
    return ward;
}
