/*
 * Declares free functions through which callers read keys, mouse, axes, buttons, touches and
 * acceleration without holding an engine reference.
 */
#pragma once
#include <string_view>

#include "engine/input/InputState.h"

namespace engine {

// Game code's view of the current engine's input.
namespace Input {
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool GetKey(std::string_view name);
bool GetKeyDown(std::string_view name);
bool GetKeyUp(std::string_view name);
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector3 mousePosition();
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);
bool anyKey();
bool anyKeyDown();
int touchCount();
Touch GetTouch(int index);
Vector3 acceleration();
// Gives access to the whole InputState, including the feeding calls that the read functions above
// leave out.
InputState& state();
}  // namespace Input

}  // namespace engine
