// Asset: base of everything the built-in resource loader returns (texts, data assets,
// sprites, materials, fonts, behaviour-tree graphs, templates). Assets are immutable once
// loaded and shared through std::shared_ptr<const T>; a caller keeps one as long as it
// needs it and the loader keeps no cache of its own.
#pragma once

#include <string>

namespace engine {

enum class AssetKind { Text, Data, Sprite, SpriteAtlas, Material, Font, TreeGraph, Template };

// Readable name of a kind for log lines ("data asset", "sprite" ...).
const char* AssetKindName(AssetKind kind);

class Asset {
public:
    virtual ~Asset() = default;
    AssetKind kind() const { return kind_; }
    // The path it was loaded by (below a resource root, without extension).
    const std::string& loadPath() const { return loadPath_; }
    // The file it came from.
    const std::string& file() const { return file_; }

protected:
    Asset(AssetKind kind, std::string loadPath, std::string file)
        : kind_(kind), loadPath_(std::move(loadPath)), file_(std::move(file)) {}

private:
    AssetKind kind_;
    std::string loadPath_;
    std::string file_;
};

}  // namespace engine
