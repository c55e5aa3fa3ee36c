// Light: the sun (a directional light shining along its Transform's +Z) and the ambient
// term of the flat low-poly lighting. The first enabled light is the sun.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Light : public Component {
public:
    Color color = colors::white;
    float intensity = 1.0f;

    static Light* sun();
    // Added to every lit surface, whatever its orientation.
    static Color ambient() { return ambient_; }
    static void SetAmbient(Color c) { ambient_ = c; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Color ambient_{0.45f, 0.45f, 0.45f, 1.0f};
};

}  // namespace engine
