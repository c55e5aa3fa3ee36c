// Backend factories.
#include "engine/render/Renderer.h"

#include "engine/render/NullRenderer.h"

namespace engine {

// Makes the headless backend, so that callers need only the Renderer interface.
std::unique_ptr<Renderer> Renderer::CreateNull() { return std::make_unique<NullRenderer>(); }

}  // namespace engine
