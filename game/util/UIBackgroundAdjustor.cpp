// The background adjuster's screen record.
#include "game/util/UIBackgroundAdjustor.h"

#include "engine/render/Screen.h"

// Reads the screen size once, at creation; a later resize is not picked up.
void UIBackgroundAdjustor::OnCreated() {
    device_width = static_cast<float>(engine::Screen::width());
    device_height = static_cast<float>(engine::Screen::height());
}
