// Material: how a mesh or an interface graphic is coloured: a colour, an optional texture,
// transparency, and a grey flag (the interface greys graphics that use a grey material).
// Materials are shared: changing one changes every renderer that uses it.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    explicit Material(Color color = colors::white, std::string name = "Material")
        : color(color), name(std::move(name)) {}
    static std::shared_ptr<Material> Create(Color color, std::string name = "Material") {
        return std::make_shared<Material>(color, std::move(name));
    }
    // The shared grey material: an Image using it shows its picture in greys.
    static const std::shared_ptr<Material>& Grey();

    Color color;
    std::string name;
    std::shared_ptr<Texture> mainTexture;
    // Drawn after opaque things of its layer, back to front, blended by alpha.
    bool transparent = false;
    // Shows colours converted to grey.
    bool grayscale = false;
    // Ignores the sun and ambient light (effects, markers).
    bool unlit = false;
    // An ordering hint content may set (the game's ChooseOption). The render list orders
    // by layer and transparency and does not read it.
    int renderQueue = 0;
};

}  // namespace engine
