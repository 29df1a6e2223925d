/*
 * Translates between KeyCode values and text through one table indexed by the enumerator's number.
 * KeyCodeName indexes the table directly, while KeyCodeFromName searches it and returns the row
 * number as the key, so both depend on the rows standing in enumerator order.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

struct KeyName {
    std::string_view enumName;
    std::string_view inputName;
};

// Row i must describe the enumerator with value i. The array size rejects a surplus row at compile
// time, but a missing one shifts the names after it and leaves an empty row at the end without any
// error.
constexpr std::array<KeyName, kKeyCodeCount> kNames = {{
    {"None", ""},
    {"Backspace", "backspace"}, {"Tab", "tab"}, {"Return", "return"}, {"Escape", "escape"}, {"Space", "space"},
    {"Delete", "delete"}, {"Insert", "insert"}, {"Home", "home"}, {"End", "end"}, {"PageUp", "page up"},
    {"PageDown", "page down"},
    {"UpArrow", "up"}, {"DownArrow", "down"}, {"RightArrow", "right"}, {"LeftArrow", "left"},
    {"Alpha0", "0"}, {"Alpha1", "1"}, {"Alpha2", "2"}, {"Alpha3", "3"}, {"Alpha4", "4"}, {"Alpha5", "5"},
    {"Alpha6", "6"}, {"Alpha7", "7"}, {"Alpha8", "8"}, {"Alpha9", "9"},
    {"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}, {"E", "e"}, {"F", "f"}, {"G", "g"}, {"H", "h"}, {"I", "i"},
    {"J", "j"}, {"K", "k"}, {"L", "l"}, {"M", "m"}, {"N", "n"}, {"O", "o"}, {"P", "p"}, {"Q", "q"}, {"R", "r"},
    {"S", "s"}, {"T", "t"}, {"U", "u"}, {"V", "v"}, {"W", "w"}, {"X", "x"}, {"Y", "y"}, {"Z", "z"},
    {"Keypad0", "[0]"}, {"Keypad1", "[1]"}, {"Keypad2", "[2]"}, {"Keypad3", "[3]"}, {"Keypad4", "[4]"},
    {"Keypad5", "[5]"}, {"Keypad6", "[6]"}, {"Keypad7", "[7]"}, {"Keypad8", "[8]"}, {"Keypad9", "[9]"},
    {"KeypadEnter", "enter"},
    {"F1", "f1"}, {"F2", "f2"}, {"F3", "f3"}, {"F4", "f4"}, {"F5", "f5"}, {"F6", "f6"}, {"F7", "f7"},
    {"F8", "f8"}, {"F9", "f9"}, {"F10", "f10"}, {"F11", "f11"}, {"F12", "f12"},
    {"LeftShift", "left shift"}, {"RightShift", "right shift"}, {"LeftControl", "left ctrl"},
    {"RightControl", "right ctrl"}, {"LeftAlt", "left alt"}, {"RightAlt", "right alt"},
    {"Mouse0", "mouse 0"}, {"Mouse1", "mouse 1"}, {"Mouse2", "mouse 2"}, {"Mouse3", "mouse 3"},
    {"Mouse4", "mouse 4"}, {"Mouse5", "mouse 5"}, {"Mouse6", "mouse 6"},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower has undefined behaviour for a negative char value.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

// Count and other values outside the table give an empty view; the rest point at string literals
// and stay valid.
std::string_view KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCodeCount ? kNames[static_cast<std::size_t>(i)].enumName : std::string_view();
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Starts at 1, so "None" is reported as unknown.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i].inputName == name || EqualsIgnoreCase(kNames[i].enumName, name)) return static_cast<KeyCode>(i);
    // Catches short names in another case: "Left Shift" fails the first pass, as LeftShift has no
    // space, and matches "left shift" here.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(kNames[i].inputName, name)) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
