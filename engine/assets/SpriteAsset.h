// SpriteAsset: a loaded sprite: a rectangle of a picture with a pivot, in pixels. Rectangles count from the
// lower-left corner of the picture (x right, y up), pivots from the rectangle's lower left.
// A sprite loaded from a picture file covers the whole picture with its pivot at (0, 0).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Picture.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteAsset final : public Asset {
public:
    SpriteAsset(std::string loadPath, std::string file, std::string name, std::shared_ptr<const Picture> picture,
           glm::vec4 rect, glm::vec2 pivot)
        : Asset(AssetKind::Sprite, std::move(loadPath), std::move(file)),
          name_(std::move(name)),
          picture_(std::move(picture)),
          rect_(rect),
          pivot_(pivot) {}

    const std::string& name() const { return name_; }
    // The whole picture the sprite is cut from (the texture the renderer uploads).
    const std::shared_ptr<const Picture>& picture() const { return picture_; }
    // x, y, width, height.
    glm::vec4 rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }

    // The interface sprite over this picture (its texture made on first use and shared).
    std::shared_ptr<Sprite> sprite() const;

private:
    mutable std::shared_ptr<Sprite> sprite_;
    std::string name_;
    std::shared_ptr<const Picture> picture_;
    glm::vec4 rect_;
    glm::vec2 pivot_;
};

}  // namespace engine
