// InputField: single-line keyboard text entry. A click focuses it; typed text is appended,
// Backspace removes the last character, Return ends editing (onEndEdit), Escape or a press
// elsewhere drops the focus. The text shows in its Text child; the placeholder while empty.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    int characterLimit = 0;  // 0: no limit

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextComponent(Text* text);
    Text* textComponent() const { return textComponent_.get(); }
    void SetPlaceholder(Graphic* placeholder);
    Graphic* placeholder() const { return placeholder_.get(); }
    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace engine
