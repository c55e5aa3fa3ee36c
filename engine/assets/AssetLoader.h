// AssetLoader: built-in resources loaded by path. A load path is a path below one of the
// resource roots without extension ("Sprite/UI_LOGO", as the catalogue's "loadPath"); each
// kind knows its file extensions. Roots are searched in order, the first file found wins.
// Nothing is cached here: every call reads the file again (the game's loader caches).
// A failed load writes one error line naming the load path, the file and the problem and
// returns null; bad content never throws out of here.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TreeGraphAsset.h"
#include "engine/core/Expected.h"
#include "engine/core/JsonText.h"

namespace engine {

class AssetLoader {
public:
    // The deepest nesting of arrays and objects a JSON asset may have (the document itself
    // is level 1): the shared JSON limit. Deeper files are refused at load, so no reader
    // that walks a document (they recurse per level, as do copies of it) can run out of stack.
    static constexpr std::size_t kMaxJsonDepth = JsonText::kMaxDepth;

    // The folders searched for built-in resources, in order.
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();

    // The first existing file for the load path with one of the kind's extensions.
    static std::optional<std::string> FindFile(std::string_view loadPath, AssetKind kind);
    // File extensions tried for a kind, in order (".json", ".png" ...).
    static const std::vector<std::string>& Extensions(AssetKind kind);

    static std::shared_ptr<const TextAsset> LoadText(std::string_view loadPath);
    static std::shared_ptr<const DataAsset> LoadData(std::string_view loadPath);
    static std::shared_ptr<const SpriteAsset> LoadSprite(std::string_view loadPath);
    static std::shared_ptr<const SpriteAtlas> LoadSpriteAtlas(std::string_view loadPath);
    static std::shared_ptr<const MaterialAsset> LoadMaterial(std::string_view loadPath);
    static std::shared_ptr<const FontAsset> LoadFont(std::string_view loadPath);
    static std::shared_ptr<const TreeGraphAsset> LoadTreeGraph(std::string_view loadPath);
    static std::shared_ptr<const Template> LoadTemplate(std::string_view loadPath);
    // Any kind, for loaders that keep one target per entry and derive typed views.
    static std::shared_ptr<const Asset> Load(std::string_view loadPath, AssetKind kind);
    // The same with `root` as the only resource root for this one load (a downloaded
    // pack's folder, whose assets name each other by load paths inside the pack).
    static std::shared_ptr<const Asset> LoadFrom(const std::string& root, std::string_view loadPath, AssetKind kind);

    // Decodes a picture file (PNG, JPEG ...) to RGBA, or the reason it is not a picture.
    static Expected<std::shared_ptr<const Picture>> DecodePicture(const std::string& file);
    // The picture's size from its header; its pixels are decoded when first asked for.
    static Expected<std::shared_ptr<const Picture>> ReadPicture(const std::string& file);
};

}  // namespace engine
