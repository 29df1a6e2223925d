#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace app {

// One message of the page, checked before it reaches the engine.
struct ViewInput {
    enum class Kind {
        PointerDown, PointerUp, Tap, DragBegin, DragMove, DragEnd,
        KeyDown, KeyUp, Pause, Resume, Step, Speed
    };
    Kind kind = Kind::Tap;
    std::string path;    // pointer input: the object's path
    int pointer = 0;     // pointer input: the finger, 0 to kMaxPointer
    std::string key;     // key input: the engine's key name ("up", "w", "e", "space", ...)
    double speed = 1;    // Speed: simulated seconds per real second
    double x = 0, y = 0; // drags: the tilt from the press, in half-widths of the widget

    static constexpr int kMaxPointer = 9;
    static constexpr double kMinSpeed = 0.125;
    static constexpr double kMaxSpeed = 8;
    static constexpr std::size_t kMaxBody = 1024;
};

// Parses a JSON message of the page:
//   {"type":"pointer","action":"down"|"up"|"tap","path":"HUD/...","pointer":0..9}
//   {"type":"drag","action":"begin"|"move"|"end","path":"HUD/...","pointer":0..9,
//    "x":-1.5..1.5,"y":-1.5..1.5}
//   {"type":"key","key":"ArrowUp","down":true}       (browser key codes, see KeyName)
//   {"type":"control","action":"pause"|"resume"|"step"|"speed","value":1}
// Returns the input, or why it is refused.
std::variant<ViewInput, std::string> ParseViewInput(std::string_view body);

// The engine key for a browser key code the page may send (arrows, WASD, E, Q, space,
// shift); nullopt for any other.
std::optional<std::string> KeyName(std::string_view browserCode);

}  // namespace app
