// SpriteAtlas: named sprites, described by a JSON file that either names one picture (by
// load path) with each sprite's rectangle and pivot, or names a folder of pictures, each
// of which becomes a whole-picture sprite named after its file.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/SpriteAsset.h"

namespace engine {

class SpriteAtlas final : public Asset {
public:
    SpriteAtlas(std::string loadPath, std::string file, std::shared_ptr<const Picture> picture,
                std::vector<std::shared_ptr<const SpriteAsset>> sprites)
        : Asset(AssetKind::SpriteAtlas, std::move(loadPath), std::move(file)),
          picture_(std::move(picture)),
          sprites_(std::move(sprites)) {}

    // The shared picture of a cut atlas; null for a folder atlas (each sprite has its own).
    const std::shared_ptr<const Picture>& picture() const { return picture_; }
    const std::vector<std::shared_ptr<const SpriteAsset>>& sprites() const { return sprites_; }
    // The sprite with exactly that name, or null.
    std::shared_ptr<const SpriteAsset> GetSprite(std::string_view name) const {
        for (const auto& s : sprites_)
            if (s->name() == name) return s;
        return nullptr;
    }

private:
    std::shared_ptr<const Picture> picture_;
    std::vector<std::shared_ptr<const SpriteAsset>> sprites_;
};

}  // namespace engine
