#pragma once
#include <map>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class GameObject;

// Pointer input for the UI, per engine: the scenario runner and tests press, release, tap
// and drag named objects. An object takes pointer events only while it is active, the
// nearest canvas above it is enabled and no enabled canvas group above it stops raycasts.
// Each pointer id is tracked on its own, so two fingers can hold two buttons.
class EventSystem : public EngineService {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}
    static EventSystem& current();

    // Each returns whether some handler received the event.
    bool PointerDown(GameObject* target, int pointerId = 0, Vector2 position = {});
    // Goes to the object that took the press; also clicks when released over the object
    // whose click handler the press found (a long press still clicks, as on a device).
    bool PointerUp(GameObject* target, int pointerId = 0, Vector2 position = {});
    // A tap: press, release and click.
    bool Click(GameObject* target, int pointerId = 0, Vector2 position = {});

    // The same, by an object's name or path ("Canvas/Pause/Button"); an unknown or inactive
    // object is logged as a warning.
    bool PointerDown(std::string_view path, int pointerId = 0);
    bool PointerUp(std::string_view path, int pointerId = 0);
    bool Click(std::string_view path, int pointerId = 0);

    bool BeginDrag(GameObject* target, Vector2 position, int pointerId = 0);
    bool Drag(Vector2 position, int pointerId = 0);
    bool EndDrag(Vector2 position, int pointerId = 0);

    // Whether pointer input could land on `go` now.
    static bool ReachableByPointer(const GameObject* go);
    bool IsPointerDown(int pointerId = 0) const { return presses_.count(pointerId) > 0; }
    bool AnyPointerDown() const { return !presses_.empty(); }

private:
    struct Press {
        Ref<GameObject> downTarget;   // took the down (and gets the up)
        Ref<GameObject> clickTarget;  // would take the click
        Vector2 position;
    };
    struct DragState {
        Ref<GameObject> target;
        Vector2 position;
    };
    GameObject* Resolve(std::string_view path) const;

    Engine& engine_;
    std::map<int, Press> presses_;
    std::map<int, DragState> drags_;
};

}  // namespace engine
