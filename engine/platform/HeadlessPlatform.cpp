// The platform of headless runs: a virtual screen and no renderer.
#include "engine/platform/HeadlessPlatform.h"

#include "engine/platform/Device.h"
#include "engine/render/Screen.h"

namespace engine {

// Screen and Device are static state shared by the whole process, so each setting is written here,
// even the false ones, to replace what an earlier platform left.
HeadlessPlatform::HeadlessPlatform(const PlatformOptions& options) {
    Screen::SetPortrait(options.portrait);
    Screen::SetWindowSize(options.width, options.height);
    Screen::SetFullScreenFlag(false);
    Device::UseSystemState(false);
}

// Always an error, and the path is never touched; callers must handle the failure.
Expected<void> HeadlessPlatform::SaveScreenshot(const std::string&) { return Fail("no renderer in headless mode"); }

void HeadlessPlatform::SetScreenSize(int width, int height) { Screen::SetWindowSize(width, height); }
void HeadlessPlatform::SetFullscreen(bool fullscreen) { Screen::SetFullScreenFlag(fullscreen); }

}  // namespace engine
