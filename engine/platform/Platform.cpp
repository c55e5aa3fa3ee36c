// Per-frame input services and overlay passes shared by the platforms: the one place
// where input, the interface, the developer overlay and the renderer are joined.
#include "engine/platform/Platform.h"

#include "engine/gui/DevGui.h"
#include "engine/input/Input.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Platform::InstallFrameServices(Application& app) {
    // The interface sees the pointer first so that it can block touches on the scene.
    app.AddFrameHook(FramePhase::AfterInput, [&app] {
        Input::NewFrame();
        EventSystem::Process(app.scene());
        TouchDispatcher::Process(app.scene(), EventSystem::PressStartedOnUI());
    });
}

void Platform::InstallOverlayPasses(Renderer& renderer) {
    renderer.AddOverlayPass(&CanvasBatcher::Build);
    renderer.AddOverlayPass([](const Scene&, int width, int height, UIDrawList& list) {
        DevGui::AppendDrawData(list, width, height);
    });
}

}  // namespace engine
