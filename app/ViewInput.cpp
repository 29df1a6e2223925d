/*
 * Turns one JSON text into a checked ViewInput, or into a sentence saying why it is refused;
 * malformed JSON is refused too, not thrown. ParseViewInput limits the size, parses, reads "type"
 * and then fills the fields that type uses, leaving the others at their defaults. Key messages
 * pass through KeyName, whose table doubles as the list of accepted keys. Neither function keeps
 * state between calls.
 */
#include "app/ViewInput.h"

#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

namespace app {

std::optional<std::string> KeyName(std::string_view browserCode) {
    // The size must equal the number of rows: an extra row does not compile, and a spare slot
    // would hold empty views that match an empty code.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kKeys = {{
        {"ArrowUp", "up"},
        {"ArrowDown", "down"},
        {"ArrowLeft", "left"},
        {"ArrowRight", "right"},
        {"KeyW", "w"},
        {"KeyA", "a"},
        {"KeyS", "s"},
        {"KeyD", "d"},
        {"KeyE", "e"},
        {"KeyQ", "q"},
        {"Space", "space"},
        {"ShiftLeft", "left shift"},
        {"ShiftRight", "right shift"},
        {"KeyF", "f"},
    }};
    for (const auto& [code, name] : kKeys)
        if (code == browserCode) return std::string(name);
    return std::nullopt;
}

std::variant<ViewInput, std::string> ParseViewInput(std::string_view body) {
    // Tested before parsing, so an oversized body costs no JSON work. The count is in bytes, and
    // exactly kMaxBody still passes.
    if (body.size() > ViewInput::kMaxBody)
        return "message too long (" + std::to_string(body.size()) + " bytes, at most " +
               std::to_string(ViewInput::kMaxBody) + ")";
    // With exceptions off, bad syntax gives a discarded value. Arrays and bare values do parse, so
    // the object test is what stops them.
    const nlohmann::json message = nlohmann::json::parse(body, nullptr, false);
    if (message.is_discarded() || !message.is_object()) return std::string("not a JSON object");
    // A missing field and one that is not a string both give nullopt. That equals no literal, so
    // the action comparisons below fall through to their refusal.
    auto text = [&message](const char* field) -> std::optional<std::string> {
        auto it = message.find(field);
        if (it == message.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    const std::optional<std::string> type = text("type");
    if (!type) return std::string("missing \"type\" (pointer, key or control)");
    ViewInput input;
    if (*type == "pointer" || *type == "drag") {
        const bool drag = *type == "drag";
        const auto action = text("action");
        if (!drag && action == "down")
            input.kind = ViewInput::Kind::PointerDown;
        else if (!drag && action == "up")
            input.kind = ViewInput::Kind::PointerUp;
        else if (!drag && action == "tap")
            input.kind = ViewInput::Kind::Tap;
        else if (drag && action == "begin")
            input.kind = ViewInput::Kind::DragBegin;
        else if (drag && action == "move")
            input.kind = ViewInput::Kind::DragMove;
        else if (drag && action == "end")
            input.kind = ViewInput::Kind::DragEnd;
        else
            return drag ? std::string("drag \"action\" must be begin, move or end")
                        : std::string("pointer \"action\" must be down, up or tap");
        const auto path = text("path");
        if (!path || path->empty() || path->size() > 256)
            return *type + " needs a \"path\" of 1 to 256 characters";
        input.path = *path;
        // Optional: without it the finger stays 0. A value of 2.0 is refused as floating point,
        // and the range is tested on the JSON value before get<int> could narrow it.
        if (auto it = message.find("pointer"); it != message.end()) {
            if (!it->is_number_integer() || *it < 0 || *it > ViewInput::kMaxPointer)
                return "\"pointer\" must be a whole number from 0 to " +
                       std::to_string(ViewInput::kMaxPointer);
            input.pointer = it->get<int>();
        }
        if (drag) {
            // Both axes are required, for "end" as well. Exactly 1.5 passes; a "y" of 1.6 is
            // refused after x was stored, but input is dropped then.
            for (auto [field, value] : {std::pair{"x", &input.x}, std::pair{"y", &input.y}}) {
                auto it = message.find(field);
                if (it == message.end() || !it->is_number() || !std::isfinite(it->get<double>()) ||
                    std::abs(it->get<double>()) > 1.5)
                    return std::string("drag needs \"") + field + "\" from -1.5 to 1.5";
                *value = it->get<double>();
            }
        }
        return input;
    }
    if (*type == "key") {
        const auto code = text("key");
        if (!code) return std::string("key needs a \"key\"");
        const auto name = KeyName(*code);
        if (!name) return "key \"" + *code + "\" is not one the game uses";
        auto down = message.find("down");
        if (down == message.end() || !down->is_boolean())
            return std::string("key needs \"down\": true or false");
        input.kind = down->get<bool>() ? ViewInput::Kind::KeyDown : ViewInput::Kind::KeyUp;
        input.key = *name;
        return input;
    }
    if (*type == "control") {
        const auto action = text("action");
        if (action == "pause")
            input.kind = ViewInput::Kind::Pause;
        else if (action == "resume")
            input.kind = ViewInput::Kind::Resume;
        else if (action == "step")
            input.kind = ViewInput::Kind::Step;
        else if (action == "speed") {
            input.kind = ViewInput::Kind::Speed;
            // There is no fallback to the default speed. The refusal text spells out the bounds,
            // so it has to change together with kMinSpeed and kMaxSpeed.
            auto value = message.find("value");
            if (value == message.end() || !value->is_number() ||
                !std::isfinite(value->get<double>()) ||
                value->get<double>() < ViewInput::kMinSpeed ||
                value->get<double>() > ViewInput::kMaxSpeed)
                return std::string("speed \"value\" must be a number from 0.125 to 8");
            input.speed = value->get<double>();
        } else
            return std::string("control \"action\" must be pause, resume, step or speed");
        return input;
    }
    return "unknown \"type\" \"" + *type + "\" (pointer, key or control)";
}

}  // namespace app
