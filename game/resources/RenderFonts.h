// RenderFonts: the interface font made from each font resource, shared by id. A font
// resource names a Debian font by fontconfig pattern; the face is looked up once per id.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/FontAsset.h"
#include "engine/ui/Font.h"

class RenderFonts {
public:
    // The font of resource `id`, made on first use; null for an unknown id or a font the
    // system does not have (the engine logs that once).
    static std::shared_ptr<engine::Font> Get(const std::string& id);
    // The face fontconfig matches for the descriptor's family pattern.
    static std::shared_ptr<engine::Font> FromAsset(const engine::FontAsset& asset);
    static void ResetForTests();
};
