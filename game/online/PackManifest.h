// PackManifest: "manifest.json" at the root of every pack archive: the pack's name, its
// items (catalogue id, kind and load path inside the pack), the packs it depends on, and,
// in the manifest pack only, every pack with its direct dependencies:
//   {"name": "ui", "items": [{"id": "UI_LOGO", "type": "Sprite", "loadPath": "Sprite/UI_LOGO"}],
//    "dependencies": ["shared"], "packs": {"ui": ["shared"]}}
// Parsing checks everything: a text that is not JSON, a field of the wrong type, a kind
// the loader does not know, a load path or pack name that could leave the pack's folder
// ("..", an absolute path, a backslash) refuses the whole manifest with the reason.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Expected.h"

struct PackItem {
    std::string id;  // lower case, as the loader looks items up
    std::string type;
    std::string loadPath;
    engine::AssetKind kind = engine::AssetKind::Text;
};

class PackManifest {
  public:
    static constexpr const char* kFileName = "manifest.json";

    static engine::Expected<PackManifest> Parse(const std::string& text);

    std::string name;
    std::vector<PackItem> items;
    std::vector<std::string> dependencies;
    std::map<std::string, std::vector<std::string>> packs;

    // The item of that id (any letter case), or nullptr.
    const PackItem* Find(const std::string& id) const;
};
