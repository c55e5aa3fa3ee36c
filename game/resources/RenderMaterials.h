// RenderMaterials: the render material made from each material resource, shared by id
// (in any letter case) so that every user of "Building_T1" changes together.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/MaterialAsset.h"
#include "engine/render/Material.h"

class RenderMaterials {
public:
    // The material of resource `id`, made on first use; null for an unknown id.
    static std::shared_ptr<engine::Material> Get(const std::string& id);
    // A render material from a material resource: its colour, its texture, and its shader
    // name deciding grey ("ui-grayscale"), transparency ("...transparent") and "unlit".
    static std::shared_ptr<engine::Material> FromAsset(const engine::MaterialAsset& asset);
    static void ResetForTests();
};
