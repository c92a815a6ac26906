/*
 * Turns the frame's input events into handler calls on UI objects, keeping one record per pressed
 * pointer. A press raycasts, sets the selection and stores which objects will get the release, the
 * click and the drag; moves may turn it into a drag; the release consumes the record. Last
 * positions live in a separate map that outlasts the press, so hovering pointers have one too.
 * PointerCancel and Tap are built on the same press and release steps.
 */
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
        // An inactive object is passed over, but the walk goes on to its parents.
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (c->enabled() && dynamic_cast<Handler*>(c.get())) return c.get();
    }
    return nullptr;
}

// What a press looks for, found in one walk up from the pressed object.
struct PressHandlers {
    Component* down = nullptr;
    Component* click = nullptr;
    Component* drag = nullptr;
};
PressHandlers FindPressHandlers(GameObject* go) {
    PressHandlers found;
    // Each slot keeps the nearest match and isn't overwritten, so the three handlers may sit on
    // different ancestors. A null object leaves all of them empty.
    for (GameObject* o = go; o && !(found.down && found.click && found.drag); o = o->parentObject()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            Component* comp = c.get();
            if (!found.down && dynamic_cast<IPointerDownHandler*>(comp)) found.down = comp;
            if (!found.click && dynamic_cast<IPointerClickHandler*>(comp)) found.click = comp;
            if (!found.drag && dynamic_cast<IDragHandler*>(comp)) found.drag = comp;
        }
    }
    return found;
}

template <typename Handler, typename Call>
void Send(Component* target, Call&& call) {
    // Callers pass lookup results straight in, so finding no handler simply means nobody is
    // called.
    if (!target) return;
    if (auto* h = dynamic_cast<Handler*>(target)) call(*h);
}

}  // namespace

EventSystem::EventSystem(Engine& engine) { (void)engine; }

void EventSystem::OnReadInput() {
    if (!readsInput) return;
    const Input* input = Engine::Current().FindService<Input>();
    if (!input) return;
    // This frame's pointer events, in the order they happened.
    for (const InputEvent& e : input->frameEvents()) {
        const glm::vec2 p(e.x, e.y);
        switch (e.type) {
            case InputEvent::Type::PointerDown: PointerDown(p, e.pointerId); break;
            case InputEvent::Type::PointerMove: PointerMove(p, e.pointerId); break;
            case InputEvent::Type::PointerUp: PointerUp(p, e.pointerId); break;
            case InputEvent::Type::PointerCancel: PointerCancel(e.pointerId); break;
            default: break;
        }
    }
}

EventSystem& EventSystem::current() { return Engine::Current().Service<EventSystem>(); }

GameObject* EventSystem::RaycastTopmost(glm::vec2 screenPoint) const {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    const std::vector<Graphic*> hits = e->Service<UiSystem>().RaycastAll(screenPoint);
    // The last hit counts as the top-most one, so this relies on RaycastAll listing hits from back
    // to front.
    return hits.empty() ? nullptr : &hits.back()->gameObject();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // The position stays after a release, so this answers for where the pointer was last seen. An
    // id that never had an event gives false.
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
    // Pressing a selectable that isn't interactable also clears the selection.
    selected_ = selectable && selectable->IsInteractable() ? &selectable->gameObject() : nullptr;

    const PressHandlers found = FindPressHandlers(hit);
    Component* down = found.down;
    Component* click = found.click;
    // Remembered for the release, which clicks only if it resolves to this same object.
    ptr.clickTarget = click ? &click->gameObject() : nullptr;
    // Without a down handler the click object stands in as the pressed one. PointerUp skips the
    // click when pointerPress is null, so an object that handles only clicks depends on this.
    GameObject* press = down ? &down->gameObject() : (click ? &click->gameObject() : nullptr);
    ptr.data.pointerPress = press;
    ptr.data.eligibleForClick = true;
    ptr.data.pointerDrag = found.drag ? &found.drag->gameObject() : nullptr;
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(ptr.data); });
}

void EventSystem::PointerMove(glm::vec2 p, int id) {
    auto last = lastPositions_.find(id);
    // A pointer seen for the first time has no earlier position; using p makes its delta zero.
    const glm::vec2 before = last != lastPositions_.end() ? last->second : p;
    lastPositions_[id] = p;
    auto it = pointers_.find(id);
    // Not pressed: only the last position is updated, and no handler hears of the move.
    if (it == pointers_.end()) return;
    Pointer& ptr = it->second;
    ptr.data.delta = p - before;
    ptr.data.position = p;
    ptr.data.pointerEnter = RaycastTopmost(p);
    GameObject* dragObject = ptr.data.pointerDrag.get();
    if (!dragObject) return;
    // A press at (100, 100) moved to (106, 108) has gone exactly 10 pixels, which at the default
    // threshold starts the drag. The distance is measured from the press point, so slow movement
    // adds up over several events.
    if (!ptr.data.dragging && glm::distance(p, ptr.data.pressPosition) >= dragThreshold) {
        ptr.data.dragging = true;
        // A drag taken by another object than the pressed one ends the press: no click follows.
        if (ptr.data.pointerPress && ptr.data.pointerPress.get() != dragObject) {
            Send<IPointerUpHandler>(FindHandler<IPointerUpHandler>(ptr.data.pointerPress.get()),
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(ptr.data); });
            ptr.data.eligibleForClick = false;
            // Also keeps PointerUp from sending a second OnPointerUp for this press.
            ptr.data.pointerPress = nullptr;
        }
        Send<IBeginDragHandler>(FindHandler<IBeginDragHandler>(dragObject),
                                [&](IBeginDragHandler& h) { h.OnBeginDrag(ptr.data); });
    }
    // Tested again because the begin handler has run since the first check. The move that starts a
    // drag also delivers the first OnDrag.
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
    // Must come before position is overwritten, or the delta would always be zero.
    ptr.data.delta = p - ptr.data.position;
    ptr.data.position = p;
    GameObject* hit = RaycastTopmost(p);
    ptr.data.pointerEnter = hit;

    if (GameObject* press = ptr.data.pointerPress.get()) {
        Send<IPointerUpHandler>(FindHandler<IPointerUpHandler>(press), [&](IPointerUpHandler& h) { h.OnPointerUp(ptr.data); });
        // Looked up from the object under the release. Pressing a button's label and releasing on
        // its background both resolve to the button, so it is clicked; releasing elsewhere gives a
        // different object or none.
        Component* click = FindHandler<IPointerClickHandler>(hit);
        if (ptr.data.eligibleForClick && click && ptr.clickTarget && &click->gameObject() == ptr.clickTarget.get())
            Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(ptr.data); });
    }
    // Comes after the release and click, so an end handler runs last.
    if (ptr.data.dragging && ptr.data.pointerDrag)
        Send<IEndDragHandler>(FindHandler<IEndDragHandler>(ptr.data.pointerDrag.get()),
                              [&](IEndDragHandler& h) { h.OnEndDrag(ptr.data); });
}

void EventSystem::PointerCancel(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The system took the pointer: the press and any drag end where they are, and nothing is clicked.
    it->second.data.eligibleForClick = false;
    // Reusing the last known position gives the release a zero delta. Up and end-drag handlers
    // still run, so a pressed button comes back up.
    const glm::vec2 at = it->second.data.position;
    PointerUp(at, id);
}

void EventSystem::Tap(glm::vec2 p, int id) {
    // With no move in between, the tap itself never starts a drag.
    PointerDown(p, id);
    PointerUp(p, id);
}

}  // namespace eng
