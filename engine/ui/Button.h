#pragma once
// A button: a press sinks it 6 units and darkens it; releasing over it raises onClick.
// Not interactable: presses do nothing (and do not fall through to what lies behind).
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Event<> onClick;             // raised on a click while interactable
    float pressedSink = 6.0f;    // canvas units the pressed button moves down
    float pressedDarken = 0.85f; // colour multiplier while pressed

    bool isPressed() const { return pressed_; }
    // Raises onClick as a tap would (autoplay, keyboard); ignored when not interactable.
    void Press();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override { pressed_ = false; }

    glm::vec2 VisualOffset() const override;
    glm::vec4 VisualTint() const override;

private:
    bool pressed_ = false;
};

}  // namespace eng
