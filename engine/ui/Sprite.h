// Sprite: a rectangle of a texture shown by Images. Its native size is its pixel size.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    // The whole texture, or a rectangle of it in pixels (x, y from the top left, w, h).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec4 pixelRect = {0, 0, -1, -1});
    // The whole image file; nullptr when it cannot be read (logged once per path).
    static std::shared_ptr<Sprite> Load(const std::string& path);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    glm::vec2 size() const { return {rect_.z, rect_.w}; }
    // Texture coordinates of the bottom-left and top-right corners.
    glm::vec2 uvMin() const;
    glm::vec2 uvMax() const;
    std::string name;

private:
    std::shared_ptr<Texture> texture_;
    glm::vec4 rect_{0.0f};
};

}  // namespace engine
