/*
 * Forwards each reader to the same-named method of the InputState that belongs to the current
 * engine, and keeps no data of its own. Engine::current() is asked again on every call, so a
 * change of current engine decides what the next read sees. Results therefore follow the frame
 * timing and error handling that InputState applies.
 */
#include "engine/input/Input.h"

namespace engine::Input {

// The reference belongs to whichever engine is current at this moment, so fetch it again rather
// than keeping it.
InputState& state() { return Engine::current().Service<InputState>(); }

bool GetKey(KeyCode key) { return state().GetKey(key); }
bool GetKeyDown(KeyCode key) { return state().GetKeyDown(key); }
bool GetKeyUp(KeyCode key) { return state().GetKeyUp(key); }
bool GetKey(std::string_view name) { return state().GetKey(name); }
bool GetKeyDown(std::string_view name) { return state().GetKeyDown(name); }
bool GetKeyUp(std::string_view name) { return state().GetKeyUp(name); }
bool GetMouseButton(int button) { return state().GetMouseButton(button); }
bool GetMouseButtonDown(int button) { return state().GetMouseButtonDown(button); }
bool GetMouseButtonUp(int button) { return state().GetMouseButtonUp(button); }
Vector3 mousePosition() { return state().mousePosition(); }
float GetAxis(std::string_view name) { return state().GetAxis(name); }
float GetAxisRaw(std::string_view name) { return state().GetAxisRaw(name); }
bool GetButton(std::string_view name) { return state().GetButton(name); }
bool GetButtonDown(std::string_view name) { return state().GetButtonDown(name); }
bool GetButtonUp(std::string_view name) { return state().GetButtonUp(name); }
bool anyKey() { return state().anyKey(); }
bool anyKeyDown() { return state().anyKeyDown(); }
int touchCount() { return state().touchCount(); }
Touch GetTouch(int index) { return state().GetTouch(index); }
Vector3 acceleration() { return state().acceleration(); }

}  // namespace engine::Input
