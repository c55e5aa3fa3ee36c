// The kinds of catalogued resources, the two load modes and the unload groups.
#pragma once

#include <string_view>

#include "engine/assets/Asset.h"

enum class LoadMode { Resources = 0, Pack = 1 };

enum class ResourceType {
    None = -1,
    Font = 0,
    Prefabs = 1,  // object template
    Sprite = 2,
    FBX = 3,      // model, treated as a template
    DataAsset = 4,
    TreeGraph = 5,
    TextAsset = 6,
    SpriteAtlas = 7,
    Materials = 8,
    UGUIAtlas = 9,  // a sprite taken from an atlas
    Audio = 10,     // a sound clip (WAV or OGG), read by the audio engine itself
};

enum class LoadGroupType { LoginModule = 0 };

// The kind named by a catalogue "type" value; None for any other text.
ResourceType ParseResourceType(std::string_view type);
// What the asset loader reads for a kind; false for kinds that load nothing themselves.
bool AssetKindOf(ResourceType type, engine::AssetKind& kind);
