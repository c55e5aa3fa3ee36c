// Per-frame input services shared by both platforms.
#include "engine/platform/Platform.h"

#include "engine/input/Input.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Platform::InstallFrameServices(Application& app) {
    // The interface sees the pointer first so that it can block touches on the scene.
    app.AddFrameHook(FramePhase::AfterInput, [&app] {
        Input::NewFrame();
        EventSystem::Process(app.scene());
        TouchDispatcher::Process(app.scene());
    });
}

}  // namespace engine
