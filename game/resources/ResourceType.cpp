// Catalogue kind names and their asset kinds.
#include "game/resources/ResourceType.h"

// Turns the catalogue's type text into the kind that LoadVo::SetTarget later switches on to pick
// the typed view.
ResourceType ParseResourceType(std::string_view type) {
    static constexpr std::pair<std::string_view, ResourceType> kNames[] = {
        {"Font", ResourceType::Font},           {"Prefabs", ResourceType::Prefabs},
        {"Sprite", ResourceType::Sprite},       {"FBX", ResourceType::FBX},
        {"DataAsset", ResourceType::DataAsset}, {"TreeGraph", ResourceType::TreeGraph},
        {"TextAsset", ResourceType::TextAsset}, {"SpriteAtlas", ResourceType::SpriteAtlas},
        {"Materials", ResourceType::Materials}, {"UGUIAtlas", ResourceType::UGUIAtlas},
        {"Audio", ResourceType::Audio},
    };
    // The match is exact and minds letter case: "Sprite" gives Sprite, while "sprite" or an empty
    // text falls through to None.
    for (const auto& [name, value] : kNames)
        if (name == type) return value;
    return ResourceType::None;
}

bool AssetKindOf(ResourceType type, engine::AssetKind& kind) {
    using K = engine::AssetKind;
    switch (type) {
        case ResourceType::Font: kind = K::Font; return true;
        // Both kinds are templates, matching SetTarget, which casts either one to
        // engine::Template.
        case ResourceType::Prefabs:
        case ResourceType::FBX: kind = K::Template; return true;
        case ResourceType::Sprite: kind = K::Sprite; return true;
        case ResourceType::DataAsset: kind = K::Data; return true;
        case ResourceType::TreeGraph: kind = K::TreeGraph; return true;
        case ResourceType::TextAsset: kind = K::Text; return true;
        case ResourceType::SpriteAtlas: kind = K::SpriteAtlas; return true;
        case ResourceType::Materials: kind = K::Material; return true;
        // None, UGUIAtlas and Audio end here with `kind` left untouched, so callers must check the
        // result before reading it.
        default: return false;
    }
}
