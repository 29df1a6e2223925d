/*
 * Feeding calls queue key and touch events, and OnFrameBegin applies them in order, turning them
 * into held, down and up flags per key code and a list of touches. It then eases each axis from
 * the held keys, so a press moves its axis in the frame it takes effect. Key, button and touch
 * reads look only at this applied state, while axis overrides skip the queue and win over the
 * keys. Reads belong between OnFrameBegin and OnFrameEnd, because the latter clears the down and
 * up flags.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

// The defaults can be replaced later by defining an axis or button under the same name. With
// sensitivity and gravity both 3, an axis takes a third of a second to go from 0 to full value or
// back.
InputState::InputState(Engine& engine) : engine_(engine) {
    engine_.AddSystem(this);
    DefineAxis({"Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D, 3, 3, true});
    DefineAxis({"Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W, 3, 3, true});
    DefineButton({"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0}});
    DefineButton({"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1}});
    DefineButton({"Fire3", {KeyCode::LeftShift, KeyCode::Mouse2}});
    DefineButton({"Jump", {KeyCode::Space}});
    // Space is also bound to Jump, so one press reads true for both buttons.
    DefineButton({"Submit", {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space}});
    DefineButton({"Cancel", {KeyCode::Escape}});
}

// The engine was given a raw pointer to this object, so it must be withdrawn before the object
// goes away.
InputState::~InputState() { engine_.RemoveSystem(this); }

// Relies on Mouse0 to Mouse6 being consecutive enumerators: button 2 gives Mouse2. Other numbers
// give None, which ApplyKey ignores and which reads as not held.
KeyCode InputState::MouseKey(int button) {
    if (button < 0 || button > 6) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

// Compares whole messages, so two different unknown names are each logged once. Const readers can
// call it because the list is mutable.
void InputState::ErrorOnce(const std::string& text) const {
    if (std::find(reported_.begin(), reported_.end(), text) != reported_.end()) return;
    reported_.push_back(text);
    Log::Error(text);
}

// ---- feeding ---------------------------------------------------------------------------------

void InputState::PressKey(KeyCode key) { queue_.push_back({EventKind::KeyDown, key, 0, {}}); }
void InputState::ReleaseKey(KeyCode key) { queue_.push_back({EventKind::KeyUp, key, 0, {}}); }
// Both events land in the same batch, so the key reads down and up for that frame but not held. If
// it was already held, only up is set.
void InputState::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

// An unknown name queues nothing. The found key goes to the KeyCode overload, so this does not
// call itself.
bool InputState::PressKey(std::string_view name) {
    auto key = KeyCodeFromName(name);
    if (key) PressKey(*key);
    return key.has_value();
}
bool InputState::ReleaseKey(std::string_view name) {
    auto key = KeyCodeFromName(name);
    if (key) ReleaseKey(*key);
    return key.has_value();
}
bool InputState::TapKey(std::string_view name) {
    auto key = KeyCodeFromName(name);
    if (key) TapKey(*key);
    return key.has_value();
}

void InputState::BeginTouch(int fingerId, Vector2 position) { queue_.push_back({EventKind::TouchBegin, KeyCode::None, fingerId, position}); }
void InputState::MoveTouch(int fingerId, Vector2 position) { queue_.push_back({EventKind::TouchMove, KeyCode::None, fingerId, position}); }
void InputState::EndTouch(int fingerId) { queue_.push_back({EventKind::TouchEnd, KeyCode::None, fingerId, {}}); }

void InputState::SetAxis(std::string_view name, float value) {
    // Every axis reads -1 to 1, as from the keys or a stick; game code multiplies it into
    // speeds and positions, so one wild value would carry a NaN or an infinity into physics.
    value = std::isnan(value) ? 0.f : std::clamp(value, -1.f, 1.f);
    // One entry per name, changed at once rather than through the queue. The name need not be a
    // defined axis.
    for (auto& o : overrides_)
        if (o.name == name) {
            o.value = value;
            return;
        }
    overrides_.push_back({std::string(name), value});
}

// The axis kept easing from its keys while overridden, so reads return to that current value, not
// to the one it had when SetAxis was called.
void InputState::ClearAxis(std::string_view name) {
    std::erase_if(overrides_, [&](const Override& o) { return o.name == name; });
}

void InputState::DefineAxis(AxisDefinition axis) {
    for (auto& a : axes_)
        if (a.definition.name == axis.name) {
            // Only the definition changes; the eased value carries on from where it was.
            a.definition = std::move(axis);
            return;
        }
    axes_.push_back({std::move(axis), 0});
}

// Names stay unique, so a redefinition replaces the whole key list instead of adding to it.
void InputState::DefineButton(ButtonDefinition button) {
    for (auto& b : buttons_)
        if (b.name == button.name) {
            b = std::move(button);
            return;
        }
    buttons_.push_back(std::move(button));
}

// ---- the frame ---------------------------------------------------------------------------------

void InputState::ApplyKey(KeyCode key, bool down) {
    // Index gives 0 for None and for codes out of range. Dropping them keeps slot 0 false, so
    // reads of such keys are false too.
    std::size_t i = Index(key);
    if (i == 0) return;
    // Only a real change sets a flag: pressing a key that is already held does not make it read
    // down again.
    if (down && !held_[i]) {
        held_[i] = true;
        down_[i] = true;
    } else if (!down && held_[i]) {
        held_[i] = false;
        up_[i] = true;
    }
}

void InputState::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::KeyDown: ApplyKey(e.key, true); break;
        case EventKind::KeyUp: ApplyKey(e.key, false); break;
        case EventKind::TouchBegin: {
            // Must be taken before the push, after which the list is never empty.
            bool first = touches_.empty();
            Touch t;
            t.fingerId = e.finger;
            t.position = e.position;
            t.phase = TouchPhase::Began;
            touches_.push_back(t);
            if (simulateMouseWithTouches && first) {
                mousePosition_ = {e.position.x, e.position.y, 0};
                ApplyKey(KeyCode::Mouse0, true);
            }
            break;
        }
        case EventKind::TouchMove:
            for (std::size_t i = 0; i < touches_.size(); ++i) {
                Touch& t = touches_[i];
                if (t.fingerId != e.finger) continue;
                t.deltaPosition = e.position - t.position;
                t.position = e.position;
                // A touch that began this frame stays Began even if it also moved, so readers do
                // not miss its start.
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                if (simulateMouseWithTouches && i == 0) mousePosition_ = {e.position.x, e.position.y, 0};
            }
            break;
        case EventKind::TouchEnd:
            for (std::size_t i = 0; i < touches_.size(); ++i) {
                if (touches_[i].fingerId != e.finger) continue;
                // The touch stays in the list for this frame so that readers can see it end; the
                // next OnFrameBegin removes it.
                touches_[i].phase = TouchPhase::Ended;
                if (simulateMouseWithTouches && i == 0) ApplyKey(KeyCode::Mouse0, false);
            }
            break;
    }
}

void InputState::OnFrameBegin() {
    // Done before the new events are applied, or touches ending in this batch would vanish unseen.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        // Surviving touches count as still until a move event in this batch says otherwise.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // The swap leaves queue_ empty for the next frame's events and lets the two vectors reuse
    // their storage. It needs applying_ to be empty, which the clear below ensures; otherwise old
    // events would be applied again.
    applying_.swap(queue_);
    for (const Event& e : applying_) Apply(e);
    applying_.clear();

    const float dt = engine_.time().unscaledDeltaTime;
    for (Axis& axis : axes_) {
        const float raw = RawValue(axis.definition);
        const AxisDefinition& d = axis.definition;
        if (raw != 0) {
            // Opposite signs mean a reversal. At 0.5 with raw -1, the value drops to 0 and then,
            // with sensitivity 3 and a step of 0.02 s, moves to -0.06; without snap it would only
            // reach 0.44.
            if (d.snap && axis.value * raw < 0) axis.value = 0;
            axis.value = Mathf::MoveTowards(axis.value, raw, d.sensitivity * dt);
        } else {
            axis.value = Mathf::MoveTowards(axis.value, 0, d.gravity * dt);
        }
    }
}

// held_ is left alone, since a key stays held across frames until its release is applied.
void InputState::OnFrameEnd() {
    down_.fill(false);
    up_.fill(false);
}

// ---- reading -------------------------------------------------------------------------------------

bool InputState::GetKey(std::string_view name) const {
    auto key = KeyCodeFromName(name);
    if (!key) ErrorOnce("Input Key named: " + std::string(name) + " is unknown");
    // The && also keeps an empty optional from being dereferenced.
    return key && GetKey(*key);
}

bool InputState::GetKeyDown(std::string_view name) const {
    auto key = KeyCodeFromName(name);
    if (!key) ErrorOnce("Input Key named: " + std::string(name) + " is unknown");
    return key && GetKeyDown(*key);
}

bool InputState::GetKeyUp(std::string_view name) const {
    auto key = KeyCodeFromName(name);
    if (!key) ErrorOnce("Input Key named: " + std::string(name) + " is unknown");
    return key && GetKeyUp(*key);
}

// The search starts past the slot for None. Mouse buttons count as keys here, and so does a touch
// acting as Mouse0.
bool InputState::anyKey() const { return std::find(held_.begin() + 1, held_.end(), true) != held_.end(); }
bool InputState::anyKeyDown() const { return std::find(down_.begin() + 1, down_.end(), true) != down_.end(); }

// Each direction counts once however many of its keys are held, so D with RightArrow gives 1, and
// opposite directions cancel to 0. Unset alternatives are None and read false.
float InputState::RawValue(const AxisDefinition& d) const {
    float v = 0;
    if (GetKey(d.positive) || GetKey(d.altPositive)) v += 1;
    if (GetKey(d.negative) || GetKey(d.altNegative)) v -= 1;
    return v;
}

// The pointer goes into axes_, so it must not be kept across a DefineAxis call that may grow the
// vector.
const InputState::Axis* InputState::FindAxis(std::string_view name) const {
    for (const auto& a : axes_)
        if (a.definition.name == name) return &a;
    return nullptr;
}

const InputState::Override* InputState::FindOverride(std::string_view name) const {
    for (const auto& o : overrides_)
        if (o.name == name) return &o;
    return nullptr;
}

const ButtonDefinition* InputState::FindButton(std::string_view name) const {
    for (const auto& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

// The override is looked up first, so a name known only through SetAxis reads without an error.
float InputState::GetAxis(std::string_view name) const {
    if (const Override* o = FindOverride(name)) return o->value;
    if (const Axis* a = FindAxis(name)) return a->value;
    ErrorOnce("Input Axis " + std::string(name) + " is not setup.");
    return 0;
}

// Works from the keys held now, without easing: -1, 0 or 1. An override reads the same here as in
// GetAxis.
float InputState::GetAxisRaw(std::string_view name) const {
    if (const Override* o = FindOverride(name)) return o->value;
    if (const Axis* a = FindAxis(name)) return RawValue(a->definition);
    ErrorOnce("Input Axis " + std::string(name) + " is not setup.");
    return 0;
}

bool InputState::GetButton(std::string_view name) const {
    const ButtonDefinition* b = FindButton(name);
    if (!b) ErrorOnce("Input Button " + std::string(name) + " is not setup.");
    return b && std::any_of(b->keys.begin(), b->keys.end(), [this](KeyCode k) { return GetKey(k); });
}

// Looks at each key by itself: with LeftControl already holding Fire1, pressing Mouse0 makes it
// read down again.
bool InputState::GetButtonDown(std::string_view name) const {
    const ButtonDefinition* b = FindButton(name);
    if (!b) ErrorOnce("Input Button " + std::string(name) + " is not setup.");
    return b && std::any_of(b->keys.begin(), b->keys.end(), [this](KeyCode k) { return GetKeyDown(k); });
}

// True when one bound key is released, even if another still holds the button.
bool InputState::GetButtonUp(std::string_view name) const {
    const ButtonDefinition* b = FindButton(name);
    if (!b) ErrorOnce("Input Button " + std::string(name) + " is not setup.");
    return b && std::any_of(b->keys.begin(), b->keys.end(), [this](KeyCode k) { return GetKeyUp(k); });
}

// Returns a copy, which later frames do not update. Indices shift when ended touches are removed,
// so follow a touch by fingerId. A bad index gives a default Touch, whose phase is Began.
Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        ErrorOnce("Index out of bounds.");
        return {};
    }
    return touches_[static_cast<std::size_t>(index)];
}

}  // namespace engine
