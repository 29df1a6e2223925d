#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Keys and pointer buttons (Mouse0 is the primary button or a touch).
enum class KeyCode {
    None,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadEnter,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
    Count,
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The enumerator's name ("LeftArrow").
std::string_view KeyCodeName(KeyCode key);
// Either an enumerator name, any case ("LeftArrow", "leftarrow"), or the short input name
// ("left", "left shift", "space", "a", "1", "[1]", "f1", "mouse 0", "enter").
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
