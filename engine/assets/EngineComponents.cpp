// The one list of the engine folders that register component types.
#include "engine/assets/EngineComponents.h"

#include "engine/assets/AudioComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/InputComponents.h"
#include "engine/assets/RenderComponents.h"
#include "engine/assets/UIComponents.h"

namespace engine {

void EngineComponents::Register(ComponentRegistry& registry) {
    // Templates set placement through the same table the editor shows.
    registry.Register<Transform>("Transform").TransformFields();
    RenderComponents::Register(registry);
    UIComponents::Register(registry);
    InputComponents::Register(registry);
    AudioComponents::Register(registry);
}

}  // namespace engine
