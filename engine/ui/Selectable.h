#pragma once
// Base of interactive elements (buttons, input fields): interactable, the selected element of
// the event system, and the look for pressed and disabled states.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace eng {

class Selectable : public Component {
public:
    bool interactable = true;  // false: presses do nothing and it is drawn greyed
    // Interactable, enabled and active.
    virtual bool IsInteractable() const;
    // Whether it is the event system's selected element.
    bool IsSelected() const;
    void Select();

    // Offset (canvas units) and colour multiplier applied to it and its children when drawn.
    virtual glm::vec2 VisualOffset() const { return glm::vec2(0.0f); }
    virtual glm::vec4 VisualTint() const;
};

}  // namespace eng
