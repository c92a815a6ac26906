#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

// The first enabled component implementing Handler on the object or its parents.
template <typename Handler>
Component* FindHandler(GameObject* go) {
    for (GameObject* o = go; o; o = o->parentObject()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (c->enabled() && dynamic_cast<Handler*>(c.get())) return c.get();
    }
    return nullptr;
}

template <typename Handler, typename Call>
void Send(Component* target, Call&& call) {
    if (!target) return;
    if (auto* h = dynamic_cast<Handler*>(target)) call(*h);
}

}  // namespace

EventSystem::EventSystem(Engine& engine) { (void)engine; }

void EventSystem::OnReadInput() {
    if (!readsInput || !Engine::Current().FindService<Input>()) return;
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Began) {
            PointerDown(t.position, t.fingerId);
            if (t.endedThisFrame) PointerUp(t.position, t.fingerId);  // a tap within one frame
        } else if (t.endedThisFrame) {
            PointerMove(t.position, t.fingerId);
            PointerUp(t.position, t.fingerId);
        } else if (t.phase == TouchPhase::Moved) {
            PointerMove(t.position, t.fingerId);
        }
    }
}

EventSystem& EventSystem::current() { return Engine::Current().Service<EventSystem>(); }

GameObject* EventSystem::RaycastTopmost(glm::vec2 screenPoint) const {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    const std::vector<Graphic*> hits = e->Service<UiSystem>().RaycastAll(screenPoint);
    return hits.empty() ? nullptr : &hits.back()->gameObject();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = lastPositions_.find(pointerId);
    return it != lastPositions_.end() && RaycastTopmost(it->second) != nullptr;
}

void EventSystem::PointerDown(glm::vec2 p, int id) {
    if (pointers_.count(id)) PointerUp(p, id);  // a lost release: finish the old press first
    lastPositions_[id] = p;
    Pointer& ptr = pointers_[id];
    ptr.data = PointerEventData{};
    ptr.data.pointerId = id;
    ptr.data.position = ptr.data.pressPosition = p;
    GameObject* hit = RaycastTopmost(p);
    ptr.data.pointerEnter = hit;

    // Selection follows presses: a selectable under the pointer becomes selected, anything else clears it.
    Selectable* selectable = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
    selected_ = selectable && selectable->IsInteractable() ? &selectable->gameObject() : nullptr;

    Component* down = FindHandler<IPointerDownHandler>(hit);
    Component* click = FindHandler<IPointerClickHandler>(hit);
    ptr.clickTarget = click ? &click->gameObject() : nullptr;
    GameObject* press = down ? &down->gameObject() : (click ? &click->gameObject() : nullptr);
    ptr.data.pointerPress = press;
    ptr.data.eligibleForClick = true;
    Component* drag = FindHandler<IDragHandler>(hit);
    ptr.data.pointerDrag = drag ? &drag->gameObject() : nullptr;
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(ptr.data); });
}

void EventSystem::PointerMove(glm::vec2 p, int id) {
    auto last = lastPositions_.find(id);
    const glm::vec2 before = last != lastPositions_.end() ? last->second : p;
    lastPositions_[id] = p;
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& ptr = it->second;
    ptr.data.delta = p - before;
    ptr.data.position = p;
    ptr.data.pointerEnter = RaycastTopmost(p);
    GameObject* dragObject = ptr.data.pointerDrag.get();
    if (!dragObject) return;
    if (!ptr.data.dragging && glm::distance(p, ptr.data.pressPosition) >= dragThreshold) {
        ptr.data.dragging = true;
        // A drag taken by another object than the pressed one ends the press: no click follows.
        if (ptr.data.pointerPress && ptr.data.pointerPress.get() != dragObject) {
            Send<IPointerUpHandler>(FindHandler<IPointerUpHandler>(ptr.data.pointerPress.get()),
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(ptr.data); });
            ptr.data.eligibleForClick = false;
            ptr.data.pointerPress = nullptr;
        }
        Send<IBeginDragHandler>(FindHandler<IBeginDragHandler>(dragObject),
                                [&](IBeginDragHandler& h) { h.OnBeginDrag(ptr.data); });
    }
    if (ptr.data.dragging && ptr.data.pointerDrag)
        Send<IDragHandler>(FindHandler<IDragHandler>(ptr.data.pointerDrag.get()),
                           [&](IDragHandler& h) { h.OnDrag(ptr.data); });
}

void EventSystem::PointerUp(glm::vec2 p, int id) {
    auto it = pointers_.find(id);
    lastPositions_[id] = p;
    if (it == pointers_.end()) return;
    // Take the state out first: handlers may press again or destroy objects.
    Pointer ptr = std::move(it->second);
    pointers_.erase(it);
    ptr.data.delta = p - ptr.data.position;
    ptr.data.position = p;
    GameObject* hit = RaycastTopmost(p);
    ptr.data.pointerEnter = hit;

    if (GameObject* press = ptr.data.pointerPress.get()) {
        Send<IPointerUpHandler>(FindHandler<IPointerUpHandler>(press), [&](IPointerUpHandler& h) { h.OnPointerUp(ptr.data); });
        Component* click = FindHandler<IPointerClickHandler>(hit);
        if (ptr.data.eligibleForClick && click && ptr.clickTarget && &click->gameObject() == ptr.clickTarget.get())
            Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(ptr.data); });
    }
    if (ptr.data.dragging && ptr.data.pointerDrag)
        Send<IEndDragHandler>(FindHandler<IEndDragHandler>(ptr.data.pointerDrag.get()),
                              [&](IEndDragHandler& h) { h.OnEndDrag(ptr.data); });
}

void EventSystem::Tap(glm::vec2 p, int id) {
    PointerDown(p, id);
    PointerUp(p, id);
}

}  // namespace eng
