// Sprites over textures. Texture rows are top-down, so a sprite's bottom edge has the
// larger v.
#include "engine/ui/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 pixelRect) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    if (pixelRect.z < 0.0f) pixelRect = {0.0f, 0.0f, float(texture->width()), float(texture->height())};
    s->rect_ = pixelRect;
    s->name = texture->name;
    s->texture_ = std::move(texture);
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) { return Create(Texture::Load(path)); }

glm::vec2 Sprite::uvMin() const {
    return {rect_.x / float(texture_->width()), (rect_.y + rect_.w) / float(texture_->height())};
}

glm::vec2 Sprite::uvMax() const {
    return {(rect_.x + rect_.z) / float(texture_->width()), rect_.y / float(texture_->height())};
}

}  // namespace engine
