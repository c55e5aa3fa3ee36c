// The full-screen panel's size.
#include "game/util/CanvasFullScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

// Picks the panel size from the screen's height to width ratio. SizeFor also writes device_width
// and device_height, which end up as the scaled size on tall screens and as raw pixels on wide
// ones.
glm::vec2 CanvasFullScreen::SizeFor(int width, int height) {
    device_width = static_cast<float>(width);
    device_height = static_cast<float>(height);
    if (device_width <= 0.0f) return {standard_width, standard_heidth};
    if (device_height / device_width < 1.7734375f)
        return {standard_heidth * device_width / device_height, 1136.0f};
    // Kept because the next line overwrites the field: 1440 x 2960 gives 1080 / 1440 * 2960 =
    // 2220.
    const float w = device_width;
    device_width = standard_width;
    device_height = standard_width / w * device_height;
    return {device_width, device_height};
}

void CanvasFullScreen::OnCreated() {
    const glm::vec2 size = SizeFor(engine::Screen::width(), engine::Screen::height());
    m_rect = dynamic_cast<engine::RectTransform*>(&transform());
    engine::RectTransform* rect = m_rect.get();
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(0, size.x);
    rect->SetSizeWithCurrentAnchors(1, size.y);
}
