// The canvas reference for wide screens.
#include "game/util/CanvasWidth.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

// Adjusts the scaler once, on creation; without a scaler nothing happens.
void CanvasWidth::OnCreated() {
    engine::CanvasScaler* scaler = gameObject().GetComponent<engine::CanvasScaler>();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (!scaler || width <= 0 || height <= 0) return;
    // Whole-number division: 1999 / 1000 gives 1 and passes, 2000 / 1000 gives 2 and does not.
    if (height / width <= 1)
        scaler->referenceResolution = {static_cast<float>(width * 1136 / height), 1000.0f};
}
