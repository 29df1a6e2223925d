#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

enum class PointerButton { Left, Right, Middle };

// One pointer event as a handler sees it.
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    GameObject* pointerPress = nullptr;  // the object that took the press
    int clickCount = 0;
};

// Interfaces a component implements next to its component base to receive pointer events
// from the EventSystem. An event goes to the nearest object, from the target upwards,
// that has an active and enabled handler of its kind, and to every such handler there.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Press and release, for buttons that act while held.
class PointerHandler : public PointerDownHandler, public PointerUpHandler {};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*eventData*/) {}
    virtual void OnDrag(const PointerEventData& eventData) = 0;
    virtual void OnEndDrag(const PointerEventData& /*eventData*/) {}
};

}  // namespace engine
