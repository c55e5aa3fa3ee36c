// Text entry. One field has the keyboard at a time.
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
// Shared by all fields, so focusing one takes the keyboard from the previous holder without
// raising its onEndEdit.
Ref<InputField> g_focused;
}

bool InputField::isFocused() const { return g_focused.get() == this; }

// Trims whole characters from the end down to the limit. Unchanged text returns before the event,
// which lets Update call this every focused frame.
void InputField::SetText(std::string text) {
    if (characterLimit > 0)
        while (Utf8Length(text) > static_cast<std::size_t>(characterLimit)) PopBackUtf8(text);
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (IsInteractable()) g_focused = this;
}

void InputField::DeactivateInputField() {
    if (isFocused()) g_focused = nullptr;
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

// Gives up the keyboard first, so a disabled field does not remain the focused one.
void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!isFocused()) return;
    // A press anywhere but on this field takes the keyboard away.
    if (Input::GetMouseButtonDown(0)) {
        GameObject* hovered = EventSystem::currentHovered();
        // Compares the object that would receive the click, so a press on a child such as the text
        // still counts as this field.
        if (!hovered || EventSystem::FindHandler<IPointerClickHandler>(hovered) != &gameObject()) {
            DeactivateInputField();
            onEndEdit.Invoke(text_);
            return;
        }
    }
    // Edits a copy, so SetText can compare it with the old text and apply the limit.
    std::string next = text_;
    for (char c : Input::inputString())
        if (c != '\n' && c != '\r') next.push_back(c);
    if (Input::GetKeyDown(KeyCode::Backspace)) PopBackUtf8(next);
    SetText(std::move(next));
    // Checked after SetText, so onEndEdit carries this frame's typing too. Focus is dropped before
    // the event, so a listener may focus the field again.
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        onEndEdit.Invoke(text_);
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        // Escape keeps the typed text and raises no onEndEdit.
        DeactivateInputField();
    }
}

}  // namespace engine
