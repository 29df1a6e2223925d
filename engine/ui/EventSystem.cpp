/*
 * Turns presses, releases, taps and drags on objects into handler calls. A press climbs from its
 * target to the nearest objects with down and click handlers and stores both under the pointer id.
 * The release takes that record out, sends the up to the stored object, and clicks if its own
 * target resolves to the same click object. Drags keep a separate record per pointer from
 * BeginDrag through Drag to EndDrag. Records are written or erased before the handlers run, so a
 * handler that calls back in finds the current state.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

template <class H>
bool HasHandler(const GameObject* go) {
    // The handler interfaces are not derived from the component base, so dynamic_cast has to cross
    // over from one base of the object to the other.
    for (const auto& c : go->components())
        if (c->isActiveAndEnabled() && !c->destroyPending() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest object from `go` upwards with a handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    if (!go) return false;
    // A handler may add components to the object; call the ones there now.
    std::vector<H*> handlers;
    for (const auto& c : go->components())
        if (c->isActiveAndEnabled() && !c->destroyPending())
            if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    for (H* h : handlers) call(*h);
    // True means a handler was called, not that it acted: a Button that is not operable still
    // counts.
    return !handlers.empty();
}

PointerEventData MakeEvent(int pointerId, Vector2 position, Vector2 pressPosition, GameObject* press) {
    PointerEventData e;
    e.pointerId = pointerId;
    e.position = position;
    e.pressPosition = pressPosition;
    e.pointerPress = press;
    return e;
}

}  // namespace

EventSystem& EventSystem::current() { return Engine::current().Service<EventSystem>(); }

bool EventSystem::ReachableByPointer(const GameObject* go) {
    if (!go || go->destroyPending() || !go->activeInHierarchy()) return false;
    for (Transform* t = go->transform(); t; t = t->parent()) {
        if (auto* canvas = t->gameObject()->GetComponent<Canvas>()) {
            if (!canvas->enabled()) return false;
            // Only the nearest canvas decides: a disabled one further up does not block, and a
            // tree without a canvas passes.
            break;
        }
    }
    return CanvasGroup::BlocksRaycastsAt(go);
}

bool EventSystem::PointerDown(GameObject* target, int pointerId, Vector2 position) {
    if (!ReachableByPointer(target)) return false;
    GameObject* down = HandlerObject<PointerDownHandler>(target);
    GameObject* click = HandlerObject<PointerClickHandler>(target);
    // Stored even when both objects are null, so IsPointerDown turns true and the release is
    // matched to this press. A second press with the same id replaces the first.
    presses_[pointerId] = Press{down, click, position};
    PointerEventData e = MakeEvent(pointerId, position, position, down ? down : click);
    return Execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

bool EventSystem::PointerUp(GameObject* target, int pointerId, Vector2 position) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) {
        // A release without a press reaches the target's own up handler only.
        if (!ReachableByPointer(target)) return false;
        PointerEventData e = MakeEvent(pointerId, position, position, nullptr);
        return Execute<PointerUpHandler>(HandlerObject<PointerUpHandler>(target),
                                         [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    }
    // Copied out because erasing invalidates the iterator. With the record gone first,
    // IsPointerDown is already false inside the handlers.
    Press press = it->second;
    presses_.erase(it);
    GameObject* pressObject = press.downTarget ? press.downTarget.get() : press.clickTarget.get();
    PointerEventData e = MakeEvent(pointerId, position, press.position, pressObject);
    bool delivered = false;
    if (GameObject* up = press.downTarget.get())
        delivered |= Execute<PointerUpHandler>(up, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* click = press.clickTarget.get();
    // The click objects are compared, not the targets, so pressing a button's child and releasing
    // on the button itself still clicks. The test runs after the up handlers, so one that
    // deactivates the target cancels the click.
    if (click && ReachableByPointer(target) && HandlerObject<PointerClickHandler>(target) == click) {
        e.clickCount = 1;
        delivered |= Execute<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    }
    return delivered;
}

bool EventSystem::Click(GameObject* target, int pointerId, Vector2 position) {
    if (!ReachableByPointer(target)) return false;
    // Kept as two statements because `||` over the calls would skip the release after a handled
    // press and leave the pointer down.
    bool down = PointerDown(target, pointerId, position);
    bool up = PointerUp(target, pointerId, position);
    return down || up;
}

GameObject* EventSystem::Resolve(std::string_view path) const {
    GameObject* go = engine_.Find(path);
    if (!go) Log::Warning("EventSystem: no active object at '" + std::string(path) + "'");
    return go;
}

bool EventSystem::PointerDown(std::string_view path, int pointerId) { return PointerDown(Resolve(path), pointerId); }
// An unresolved path still ends a recorded press: the null target only rules out the click.
bool EventSystem::PointerUp(std::string_view path, int pointerId) { return PointerUp(Resolve(path), pointerId); }
bool EventSystem::Click(std::string_view path, int pointerId) { return Click(Resolve(path), pointerId); }

bool EventSystem::BeginDrag(GameObject* target, Vector2 position, int pointerId) {
    // Reachability is tested at the start only; later moves go to the recorded object wherever the
    // pointer is.
    if (!ReachableByPointer(target)) return false;
    GameObject* go = HandlerObject<DragHandler>(target);
    if (!go) return false;
    drags_[pointerId] = DragState{go, position};
    PointerEventData e = MakeEvent(pointerId, position, position, go);
    return Execute<DragHandler>(go, [&](DragHandler& h) { h.OnBeginDrag(e); });
}

bool EventSystem::Drag(Vector2 position, int pointerId) {
    auto it = drags_.find(pointerId);
    if (it == drags_.end()) return false;
    PointerEventData e = MakeEvent(pointerId, position, it->second.position, it->second.target.get());
    // Delta is the step since the last event: beginning at x 10, then dragging to 14 and 20, gives
    // 4 and 6.
    e.delta = position - it->second.position;
    it->second.position = position;
    return Execute<DragHandler>(it->second.target.get(), [&](DragHandler& h) { h.OnDrag(e); });
}

bool EventSystem::EndDrag(Vector2 position, int pointerId) {
    auto it = drags_.find(pointerId);
    if (it == drags_.end()) return false;
    DragState drag = it->second;
    drags_.erase(it);
    PointerEventData e = MakeEvent(pointerId, position, drag.position, drag.target.get());
    e.delta = position - drag.position;
    return Execute<DragHandler>(drag.target.get(), [&](DragHandler& h) { h.OnEndDrag(e); });
}

}  // namespace engine
