#pragma once
// Routes pointer presses, releases and drags to the top-most raycast-target element under the
// pointer and from there to the first handler on it or its parents; keeps the selected element.
// Positions are screen pixels with the origin at the bottom-left (y up, like the canvas); the
// input layer converts window coordinates before calling in.
#include <map>

#include <glm/vec2.hpp>

#include "engine/core/EngineService.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Engine;
class GameObject;

class EventSystem : public EngineService {
public:
    explicit EventSystem(Engine& engine);
    // The running engine's event system.
    static EventSystem& current();

    float dragThreshold = 10.0f;  // pixels a press must move before it becomes a drag
    // Whether this frame's pointers come from the engine's Input (on; tests that drive the
    // event system by hand may switch it off).
    bool readsInput = true;

    // After Input (order 0) in the input step: presses, moves and releases of this frame's pointers.
    int order() const override { return 10; }
    void OnReadInput() override;

    void PointerDown(glm::vec2 screenPoint, int pointerId = 0);
    void PointerMove(glm::vec2 screenPoint, int pointerId = 0);
    void PointerUp(glm::vec2 screenPoint, int pointerId = 0);
    // The system took the pointer away: its press ends without a click.
    void PointerCancel(int pointerId = 0);
    // A whole tap at one point (down then up), as autoplay and tests press buttons.
    void Tap(glm::vec2 screenPoint, int pointerId = 0);

    // The top-most raycast-target object under the point, or nullptr.
    GameObject* RaycastTopmost(glm::vec2 screenPoint) const;
    // Whether a pointer (any, by default the first) is over a raycast target.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // Whether that pointer is currently pressed.
    bool IsPointerDown(int pointerId = 0) const { return pointers_.count(pointerId) != 0; }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> clickTarget;  // the object whose click handler the press found
    };
    std::map<int, Pointer> pointers_;
    std::map<int, glm::vec2> lastPositions_;
    Ref<GameObject> selected_;
};

}  // namespace eng
