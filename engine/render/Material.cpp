// Shared materials.
#include "engine/render/Material.h"

namespace engine {

// Builds the grey material on the first call; later calls return the same shared object.
const std::shared_ptr<Material>& Material::Grey() {
    static const std::shared_ptr<Material> grey = [] {
        auto m = std::make_shared<Material>(colors::white, "Grey");
        m->grayscale = true;
        return m;
    }();
    return grey;
}

}  // namespace engine
