// MaterialAsset: the description of a render material as content holds it: a shader name,
// a main colour, an optional texture (a sprite's load path) and named float and colour
// properties. The renderer turns it into its own material.
#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class MaterialAsset final : public Asset {
public:
    MaterialAsset(std::string loadPath, std::string file) : Asset(AssetKind::Material, std::move(loadPath), std::move(file)) {}

    std::string shader;
    glm::vec4 color{1.0f};
    std::string texture;
    std::map<std::string, float> floats;
    std::map<std::string, glm::vec4> colors;
};

}  // namespace engine
