// The background picture's size.
#include "game/util/BackgroundFullScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Sprite.h"

// Fixes one side of the picture by the screen's shape and derives the other from the picture's
// proportions; OnCreated applies the result to both axes.
glm::vec2 BackgroundFullScreen::SizeFor(float w, float h, int width, int height) {
    if (w <= 0.0f || h <= 0.0f || width <= 0 || height <= 0) return glm::vec2(0.0f);
    // The limit is 1135 / 640, just under 1136 / 640 = 1.775, so a 640 x 1136 screen takes the
    // tall case.
    if (static_cast<float>(height) / static_cast<float>(width) < 1.7734375f) {
        // Whole-number division: a 1920 x 1080 screen gives 2019, and a 1000 x 500 picture becomes
        // 2019 x 1009.5.
        const float W = static_cast<float>(width * 1136 / height);
        return {W, h * W / w};
    }
    const float H = 640.0f / static_cast<float>(width) * static_cast<float>(height);
    return {w * H / h, H};
}

void BackgroundFullScreen::OnCreated() {
    device_width = static_cast<float>(engine::Screen::width());
    device_height = static_cast<float>(engine::Screen::height());
    m_image = gameObject().GetComponent<engine::Image>();
    m_rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    engine::Image* image = m_image.get();
    engine::RectTransform* rect = m_rectTransform.get();
    if (!image || !rect || !image->sprite) return;
    const glm::vec2 picture = image->sprite->size();
    const glm::vec2 size =
        SizeFor(picture.x, picture.y, engine::Screen::width(), engine::Screen::height());
    if (size.x <= 0.0f) return;
    rect->SetSizeWithCurrentAnchors(0, size.x);
    rect->SetSizeWithCurrentAnchors(1, size.y);
}
