/*
 * Pointer callbacks keep one pressed flag, which the two visual queries turn into an offset and a
 * tint.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& eventData) {
    eventData.used = true;
    if (!IsInteractable()) return;
    pressed_ = true;
}

void Button::OnPointerUp(PointerEventData& eventData) {
    eventData.used = true;
    // Cleared without asking IsInteractable, so a button switched off during a press doesn't stay
    // pressed.
    pressed_ = false;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    eventData.used = true;
    if (!IsInteractable()) return;
    onClick.Invoke();
}

glm::vec2 Button::VisualOffset() const { return pressed_ && interactable ? glm::vec2(0.0f, -pressedSink) : glm::vec2(0.0f); }

glm::vec4 Button::VisualTint() const {
    // The disabled look wins over the pressed one.
    if (!interactable) return Selectable::VisualTint();
    return pressed_ ? glm::vec4(pressedDarken, pressedDarken, pressedDarken, 1.0f) : glm::vec4(1.0f);
}

}  // namespace eng
