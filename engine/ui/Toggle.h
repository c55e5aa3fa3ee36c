// Toggle: an on/off control. A click flips isOn; the check graphic is shown only while on;
// onValueChanged tells listeners the new value.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    bool isOn() const { return isOn_; }
    // Sets the value; listeners hear of a change unless notify is false.
    void SetIsOn(bool on, bool notify = true);
    void SetGraphic(Graphic* check);
    Graphic* graphic() const { return graphic_.get(); }
    void OnPointerClick(PointerEventData& e) override;

private:
    void ShowGraphic();
    Ref<Graphic> graphic_;
    bool isOn_ = true;
};

}  // namespace engine
