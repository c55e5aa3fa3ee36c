// Control state and tinting.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasBatcher.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    UpdateTint();
}

// Asks the groups on each call, so the answer follows them without being stored here.
bool Selectable::IsInteractable() const { return interactable_ && CanvasBatcher::GroupsAllowInteraction(gameObject()); }

Graphic* Selectable::targetGraphic() const {
    // An explicitly set target wins; otherwise the graphic on the same object is tinted.
    if (Graphic* g = target_.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::Start() { UpdateTint(); }

// The order is the priority: disabled hides pressed, and pressed hides hovered.
void Selectable::UpdateTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!IsInteractable()) g->SetTint(colors.disabled);
    else if (pressed_) g->SetTint(colors.pressed);
    else if (hovered_) g->SetTint(colors.highlighted);
    else g->SetTint(colors.normal);
}

// The flag is stored even while the control is disabled, so the tint is right once SetInteractable
// enables it.
void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    UpdateTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    UpdateTint();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    UpdateTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    UpdateTint();
}

}  // namespace engine
