// GraphicRaycaster: lets the graphics of a nested canvas that sorts on its own (override
// sorting) catch pointer raycasts. Without one, such a canvas draws in its own order but
// touches pass through it; root canvases always catch raycasts.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class GraphicRaycaster : public Component {};

}  // namespace engine
