// Interface setters and the camera and screen helpers of CommonFunction.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/LayerControl.h"
#include "game/framework/ObjectText.h"
#include "game/resources/LoadManager.h"
#include "game/resources/RenderMaterials.h"
#include "game/util/CommonFunction.h"

// Writes values into interface widgets and converts between world, screen and interface
// coordinates. The widget setters skip a null widget, so a caller needs no check of its own. The
// coordinate helpers read the main camera and the screen size afresh on each call and keep no
// state. Where a needed object is missing they return the zero vector, which looks the same as a
// real result at the origin. GetElementPosition and SetElementPosition work as a pair: both use
// screen units for an item with a RectTransform and world units for other items.
void CommonFunction::SetLabel(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void CommonFunction::SetLabel(engine::Text* text, const std::any& value) {
    if (text) text->SetText(ObjectText(value));
}

void CommonFunction::SetFillAmount(engine::Image* image, float value) {
    if (image) image->SetFillAmount(value);
}

void CommonFunction::SetSlider(engine::Slider* slider, float value) {
    if (slider) slider->SetValue(value);
}

void CommonFunction::SetSprite(engine::Image* image, const std::string& id) {
    if (!image) return;
    // An id that loads nothing clears the image's sprite instead of leaving the old one showing.
    auto sprite = LoadManager::LoadSprite(id);
    image->sprite = sprite ? sprite->sprite() : nullptr;
}

void CommonFunction::SetImageGray(engine::Image* image, bool gray) {
    if (!image) return;
    image->material = gray ? RenderMaterials::Get("UI_Gray") : nullptr;
}

glm::vec3 CommonFunction::Pos3DToScreenPosition(const Node* target) {
    const engine::Camera* camera = engine::Camera::main();
    if (!target || !camera) return glm::vec3(0.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(target->position());
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Both sizes are divisors or factors below, so an empty window has to leave before the
    // whole-number division by width.
    if (width <= 0 || height <= 0) return glm::vec3(0.0f);
    // The interface's units: 1080 across a screen of 9:16 or taller; a wider one keeps the
    // 1920 units of height and is wider than 1080 (the window layer's canvas says).
    float canvasWidth = 1080.0f;
    int canvasHeight = height * 1080 / width;  // whole numbers, as the layout uses
    if (const auto* layer = dynamic_cast<const engine::RectTransform*>(LayerControl::LayerWindowUI.get())) {
        const float scale = layer->GetScreenRect().scale;
        // The canvas is recomputed only if 1080 units at the layer's scale miss the real width by
        // over half a pixel. At 1600x1920 with scale 1, 1080 differs from 1600, so the canvas
        // becomes 1600 by 1920.
        if (scale > 0.0f && std::abs(scale * 1080.0f - static_cast<float>(width)) > 0.5f) {
            canvasWidth = static_cast<float>(width) / scale;
            // The small addition keeps a quotient that float rounding left just under a whole
            // number from being cut down by one.
            canvasHeight = static_cast<int>(static_cast<float>(height) / scale + 0.001f);
        }
    }
    float x = screen.x / static_cast<float>(width) * canvasWidth;
    const glm::vec3 toTarget = target->position() - camera->transform().position();
    // The length test comes first because normalizing a zero vector gives NaN.
    if (glm::dot(toTarget, toTarget) > 0.0f &&
        glm::dot(camera->transform().forward(), glm::normalize(toTarget)) < 0.0f)
        x = x > canvasWidth / 3.0f ? -1000000.0f : 1000000.0f;  // behind the camera: far off screen
    const float y = screen.y / static_cast<float>(height) * static_cast<float>(canvasHeight);
    return {x, y, 0.0f};
}

glm::vec3 CommonFunction::GetPlaneInteractivePoint(float plane) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return glm::vec3(0.0f);
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    // Unprojection leaves a little float noise in a level ray: treat that as parallel.
    if (std::abs(ray.direction.y) < 1e-5f) return glm::vec3(0.0f);
    // Solves origin.y + t * direction.y = plane. From height 10 with direction.y -0.5 and plane 0,
    // t is 20.
    const float t = (plane - ray.origin.y) / ray.direction.y;
    return ray.origin + ray.direction * t;
}

void CommonFunction::BodyAddForce(engine::Rigidbody* body, const Node* reference, float forward, float up) {
    if (!body || !reference) return;
    body->AddForce(reference->forward() * forward, engine::ForceMode::Impulse);
    body->AddForce(reference->up() * up, engine::ForceMode::Impulse);
}

float CommonFunction::ScreenHegiht() {
    const int width = engine::Screen::width();
    if (width <= 0) return 1.0f;
    // Height over width relative to 16:9: 1080x1920 gives about 1, 1080x2160 gives 1.125.
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(width) / 1.7777778f;
}

glm::vec3 CommonFunction::GetElementPosition(const Node* item) {
    if (!item) return glm::vec3(0.0f);
    if (const auto* rect = engine::ComponentCast<engine::RectTransform>(item)) {
        const engine::ScreenRect r = rect->GetScreenRect();
        // The pivot is a fraction of the rectangle: min (100, 200), size (50, 20) and pivot (0.5,
        // 0.5) give (125, 210).
        const glm::vec2 pivot = r.min + r.size * rect->pivot();
        return {pivot.x, pivot.y, 0.0f};
    }
    return item->position();
}

void CommonFunction::SetElementPosition(Node* item, glm::vec3 position) {
    if (!item) return;
    if (auto* rect = engine::ComponentCast<engine::RectTransform>(item)) rect->SetScreenPosition(glm::vec2(position));
    else item->SetPosition(position);
}
