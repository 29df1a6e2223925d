#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// A named axis driven by keys: moves towards -1/0/+1 at `sensitivity` units per second
// while a key is held, back to 0 at `gravity` when none is, snapping through 0 on reversal.
struct AxisDefinition {
    std::string name;
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    float gravity = 3;
    float sensitivity = 3;
    bool snap = true;
};

struct ButtonDefinition {
    std::string name;
    std::vector<KeyCode> keys;
};

// Per-engine input. Tests and the scenario runner feed it; game code reads it through the
// Input facade. Like a device sampled once per frame, every press, release and touch fed
// in takes effect at the start of the next frame: "down" and "up" then read true for that
// one frame and clear at its end. A press and release fed between the same two frames
// still give one frame with both down and up. Axis values set here override the keys until
// cleared (clamped to -1..1, NaN as 0); the mouse position is set at once.
class InputState : public EngineService, public EngineSystem {
public:
    explicit InputState(Engine& engine);
    ~InputState() override;

    // ---- feeding ----
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void TapKey(KeyCode key);
    // Named keys ("space", "LeftArrow"); false for an unknown name.
    bool PressKey(std::string_view name);
    bool ReleaseKey(std::string_view name);
    bool TapKey(std::string_view name);
    void PressMouseButton(int button) { PressKey(MouseKey(button)); }
    void ReleaseMouseButton(int button) { ReleaseKey(MouseKey(button)); }
    void SetMousePosition(const Vector3& position) { mousePosition_ = position; }
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);
    void SetAxis(std::string_view name, float value);
    void ClearAxis(std::string_view name);
    void SetAcceleration(const Vector3& acceleration) { acceleration_ = acceleration; }
    void DefineAxis(AxisDefinition axis);
    void DefineButton(ButtonDefinition button);
    // The first touch also acts as the primary mouse button and moves the mouse position.
    bool simulateMouseWithTouches = true;

    // ---- reading ----
    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
    // An unknown name is an error (logged) and reads false.
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
    Vector3 mousePosition() const { return mousePosition_; }
    bool anyKey() const;
    bool anyKeyDown() const;
    // An axis nobody defined or set is an error (logged once) and reads 0.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const;
    Vector3 acceleration() const { return acceleration_; }

    void OnFrameBegin() override;
    void OnFrameEnd() override;

private:
    enum class EventKind { KeyDown, KeyUp, TouchBegin, TouchMove, TouchEnd };
    struct Event {
        EventKind kind;
        KeyCode key;
        int finger;
        Vector2 position;
    };
    struct Axis {
        AxisDefinition definition;
        float value = 0;
    };
    struct Override {
        std::string name;
        float value;
    };
    static std::size_t Index(KeyCode key) {
        int i = static_cast<int>(key);
        return i > 0 && i < kKeyCodeCount ? static_cast<std::size_t>(i) : 0;
    }
    static KeyCode MouseKey(int button);
    void Apply(const Event& e);
    void ApplyKey(KeyCode key, bool down);
    float RawValue(const AxisDefinition& axis) const;
    const Axis* FindAxis(std::string_view name) const;
    const Override* FindOverride(std::string_view name) const;
    const ButtonDefinition* FindButton(std::string_view name) const;
    void ErrorOnce(const std::string& text) const;

    Engine& engine_;
    std::vector<Event> queue_;
    std::vector<Event> applying_;
    std::array<bool, kKeyCodeCount> held_{};
    std::array<bool, kKeyCodeCount> down_{};
    std::array<bool, kKeyCodeCount> up_{};
    Vector3 mousePosition_;
    Vector3 acceleration_{0, 0, -1};
    std::vector<Axis> axes_;
    std::vector<Override> overrides_;
    std::vector<ButtonDefinition> buttons_;
    std::vector<Touch> touches_;
    mutable std::vector<std::string> reported_;
};

}  // namespace engine
