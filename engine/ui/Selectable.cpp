/*
 * Default state checks for interactive elements. The selection itself is kept by the EventSystem
 * service: IsSelected compares its object with this one, Select hands this one over, and without a
 * current engine neither reaches it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace eng {

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

bool Selectable::IsSelected() const {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return false;
    auto* es = e->FindService<EventSystem>();
    return es && es->currentSelectedGameObject() == &gameObject();
}

void Selectable::Select() {
    if (Engine* e = Engine::CurrentOrNull()) e->Service<EventSystem>().SetSelectedGameObject(&gameObject());
}

glm::vec4 Selectable::VisualTint() const {
    return interactable ? glm::vec4(1.0f) : glm::vec4(0.72f, 0.72f, 0.72f, 0.6f);
}

}  // namespace eng
