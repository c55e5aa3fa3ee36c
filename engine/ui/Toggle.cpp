// Toggle value and check mark.
#include "engine/ui/Toggle.h"

namespace engine {

// A click goes through SetIsOn, which ignores an unchanged value and updates the check graphic
// before calling listeners; a newly set graphic takes the current value at once.
void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* check) {
    graphic_ = check;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
