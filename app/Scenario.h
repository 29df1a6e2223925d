#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
const char* CompareOpText(CompareOp op);

// A value as the scenario wrote it. Quoted text is always a string; a bare word may also
// read as a number.
struct Literal {
    std::string text;
    bool quoted = false;
};

enum class AnalyticsService { Custom, Ga, Firebase };
const char* AnalyticsServiceName(AnalyticsService service);

struct Condition {
    enum class Kind {
        Mode, Active, Inactive, Text, Pref, Event, NoEvent, Log, Scene, Height, Speed, Sound,
        Distance, Animator, Skybox, Ad, Banner, Rewards, Count, Gone, Quality, Url, Quit, Volume,
        Operable, Inoperable, Camera, Alpha, Fill
    };
    Kind kind = Kind::Scene;
    // The mode, object path, pref key, event name, log fragment or scene name.
    // `height` compares the object's world height (metres) with the number in `value`,
    // `speed` the driven vehicle's km/h; `sound` is "playing" or "stopped" in `value`;
    // `distance` the metres between `subject` and `other`; `animator` the parameter named by
    // `other` of the animator on `subject` (or below it); `skybox` names the material;
    // `ad` names the format and `value` loaded or showing, `banner` the banner (first,
    // second, medium) and `value` visible or hidden; `rewards` compares with `value`;
    // `count` counts objects tagged `subject` within `radius` of the player.
    // `quality` and `volume` compare the engine's quality level and the global volume with it.
    // `camera` compares the field of view or the yaw (degrees, 0 to 360) named by `other` of
    // the camera at `subject`; `alpha` a canvas group's alpha, `fill` an image's fill amount.
    std::string subject;
    std::string other;
    double radius = 0;
    CompareOp op = CompareOp::Equal;
    Literal value;
    AnalyticsService service = AnalyticsService::Custom;
    std::vector<std::pair<std::string, std::string>> fields;
    // As written, for reports.
    std::string source;
};

enum class CommandKind {
    Seed,
    Pref,
    Load,
    Wait,
    WaitFrames,
    WaitUntil,
    Mark,
    Tap,
    Press,
    Release,
    Key,
    Axis,
    WalkTo,
    DriveTo,
    Network,
    Pause,
    Resume,
    Expect,
    AdsConfig,     // ads-config FILE
    AdsSet,        // ads FORMAT KEY VALUE
    RemoteConfig,  // remote-config FILE
    AdControl,     // ad close | ad watch
    ClockSkip,     // clock skip SECONDS
    Slider,
    DeviceMemory,
    Pointer,  // pointer X Y | pointer down X Y | pointer up
    Drag,     // drag X1 Y1 X2 Y2 [seconds S] [on PATH]
    Restart,  // the game quits and starts again on the same save
};

enum class PointerAction { Move, Down, Up };

enum class PrefType { Int, Float, String };
enum class KeyAction { Down, Up, Tap };

// One parsed line. Only the fields of its kind are meaningful.
struct Command {
    CommandKind kind = CommandKind::Mark;
    int line = 0;
    std::string source;  // the line without its comment
    std::string target;  // object path, scene, key name, axis name or pref key
    Literal value;       // pref value
    PrefType prefType = PrefType::Int;
    KeyAction keyAction = KeyAction::Tap;
    double number = 0;        // seconds, axis value, slider value, hours, megabytes
    std::uint64_t count = 0;  // frames, seed
    double radius = 0;
    double timeout = 0;
    // drive-to ... through: keep going at the radius for the next drive-to, no stop.
    bool through = false;
    // drive-to ... speed KMH: hold that speed all the way, without slowing near the target.
    double holdKmh = 0;
    bool on = true;  // network on; false for `axis NAME clear`; ad watch (true) or close
    std::string key;  // ads FORMAT KEY VALUE: the dotted field
    PointerAction pointerAction = PointerAction::Move;
    // Screen pixels: the pointer's place, or a drag's start (x, y) and end (x2, y2).
    double x = 0, y = 0, x2 = 0, y2 = 0;
    std::optional<Condition> condition;
};

struct Scenario {
    std::string file;
    std::vector<Command> commands;
};

}  // namespace app
