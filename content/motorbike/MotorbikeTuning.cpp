/*
 * Turns the motorbike JSON into a MotorbikeTuning: the bike models plus the placement of bikes,
 * track, ramp and wall. LoadMotorbikeTuning fetches the embedded text once and hands it to
 * ParseMotorbikeTuning, which starts each model from its struct defaults and overwrites only
 * values that are present with the expected type. Key-to-member tables drive Assign for the flat
 * groups, while ReadFloat and ReadVector cover the rest. If the text is absent, unreadable or
 * yields no model, BuiltIn supplies two bikes, so the model list is never empty.
 */
#include "content/motorbike/MotorbikeTuning.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "content/EmbeddedFiles.h"
#include "engine/io/JsonInput.h"
#include "engine/log/Log.h"
#include "game/shared/EnumNames.h"

namespace content {

namespace {

using game::Velomark::BikeGeometry;
using game::Velomark::BikeSettings;
using game::Velomark::BikeSuspension;
using nlohmann::json;

// Pairs a JSON key with the member it fills. The variant's alternative also selects the JSON type
// Assign accepts, so a member of another type, such as int, needs both a new alternative here and
// a branch there.
template <class T>
using Field = std::pair<const char*, std::variant<float T::*, bool T::*>>;

// Walks the table, not the JSON, so keys without a row are ignored. A key that is missing or has
// the wrong type leaves the member at the value it already had.
template <class T, std::size_t N>
void Assign(const json& from, T& to, const Field<T> (&fields)[N]) {
    if (!from.is_object()) return;
    for (const auto& [key, member] : fields) {
        auto it = from.find(key);
        if (it == from.end()) continue;
        if (auto* f = std::get_if<float T::*>(&member)) {
            // Whole numbers count too: 3 in the data is stored as 3.0f.
            if (it->is_number()) to.*(*f) = it->template get<float>();
        } else if (auto* b = std::get_if<bool T::*>(&member)) {
            // Only true or false is taken; 1 or "true" leaves the member unchanged.
            if (it->is_boolean()) to.*(*b) = it->template get<bool>();
        }
    }
}

// Keys match exactly, including case, and row order has no effect. A new member of any of these
// structs becomes tunable only when it gets a row in its table.
const Field<BikeGeometry> kGeometry[] = {
    {"FrontWheelRadius", &BikeGeometry::FrontWheelRadius},
    {"FrontWheelWidth", &BikeGeometry::FrontWheelWidth},
    {"RearWheelRadius", &BikeGeometry::RearWheelRadius},
    {"RearWheelWidth", &BikeGeometry::RearWheelWidth},
    {"FrontWheelAngle", &BikeGeometry::FrontWheelAngle},
    {"RearWheelAngle", &BikeGeometry::RearWheelAngle},
};
const Field<BikeSuspension> kSuspension[] = {
    {"SpringForce", &BikeSuspension::SpringForce},
    {"DamperForce", &BikeSuspension::DamperForce},
    {"groundStickFactor", &BikeSuspension::groundStickFactor},
    {"MaxCompression", &BikeSuspension::MaxCompression},
};
const Field<BikeSettings> kSettings[] = {
    {"maxSpeed", &BikeSettings::maxSpeed},
    {"reverseMaxSpeed", &BikeSettings::reverseMaxSpeed},
    {"acceleration", &BikeSettings::acceleration},
    {"reverseAcceleration", &BikeSettings::reverseAcceleration},
    {"deceleration", &BikeSettings::deceleration},
    {"handBrakeDeceleration", &BikeSettings::handBrakeDeceleration},
    {"maxTurnAngle", &BikeSettings::maxTurnAngle},
    {"useLerpTurning", &BikeSettings::useLerpTurning},
    {"turnLerpSpeed", &BikeSettings::turnLerpSpeed},
    {"steeringAnimationSpeed", &BikeSettings::steeringAnimationSpeed},
    {"canSteerInAir", &BikeSettings::canSteerInAir},
    {"canLeanInAir", &BikeSettings::canLeanInAir},
    {"turnSpeedInAir", &BikeSettings::turnSpeedInAir},
    {"leaningAnimationSpeed", &BikeSettings::leaningAnimationSpeed},
    {"frictionCoefficient", &BikeSettings::frictionCoefficient},
    {"driftFrictionFactor", &BikeSettings::driftFrictionFactor},
    {"driftTurnFactor", &BikeSettings::driftTurnFactor},
    {"rollingResistance", &BikeSettings::rollingResistance},
    {"burnoutRotationSpeed", &BikeSettings::burnoutRotationSpeed},
    {"burnoutSmoothness", &BikeSettings::burnoutSmoothness},
    {"maxWheelieAngle", &BikeSettings::maxWheelieAngle},
    {"wheelieAnimationSpeed", &BikeSettings::wheelieAnimationSpeed},
    {"maxBackWheelieAngle", &BikeSettings::maxBackWheelieAngle},
    {"BackwheelieAnimationSpeed", &BikeSettings::BackwheelieAnimationSpeed},
    {"alignRotatorSpeed_Ground", &BikeSettings::alignRotatorSpeed_Ground},
    {"alignRotatorSpeed_Air", &BikeSettings::alignRotatorSpeed_Air},
    {"maxLeanAngle", &BikeSettings::maxLeanAngle},
};
const Field<MotorbikeLayout> kLayout[] = {
    {"wheelbase", &MotorbikeLayout::wheelbase},   {"mountHeight", &MotorbikeLayout::mountHeight},
    {"bodyRadius", &MotorbikeLayout::bodyRadius}, {"bodyLength", &MotorbikeLayout::bodyLength},
    {"bodyPitch", &MotorbikeLayout::bodyPitch},   {"bodyHeight", &MotorbikeLayout::bodyHeight},
};
const Field<MotorbikeCameraTuning> kCamera[] = {
    {"speedThresholdForShake", &MotorbikeCameraTuning::speedThresholdForShake},
    {"minFOV", &MotorbikeCameraTuning::minFOV},
    {"maxFOV", &MotorbikeCameraTuning::maxFOV},
};

// All or nothing: [5, 0, 0] is read as given, but [5, 0] or [5, 0, "x"] returns the whole fallback
// instead of mixing the two.
engine::Vector3 ReadVector(const json& j, const engine::Vector3& fallback) {
    if (!j.is_array() || j.size() != 3) return fallback;
    for (const auto& v : j)
        if (!v.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

float ReadFloat(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Only what differs from the MotorbikeModel defaults is set, so changing those defaults changes
// these bikes as well as any JSON model that omits the value.
MotorbikeTuning BuiltIn() {
    MotorbikeTuning tuning;
    MotorbikeModel duke;
    duke.name = "VelomarkSuperDuke";
    duke.carId = game::CarIdByName::Bike_Super_Duke_R;
    MotorbikeModel busa;
    busa.name = "VelomarkHayaBusa";
    busa.carId = game::CarIdByName::Bike_HayaBusa;
    busa.mass = 260;
    busa.layout.wheelbase = 1.6f;
    tuning.models = {duke, busa};
    // Placements refer to models by name, and the second bike stands 5 units along x so the two
    // don't share a spot. Ramp, wall and track slab keep the MotorbikeTrack defaults.
    tuning.track.bikes = {{duke.name, {0, 0, 0}, 0}, {busa.name, {5, 0, 0}, 0}};
    return tuning;
}

}  // namespace

// Returns null for an unknown name. The pointer aims into the models vector, so it is valid only
// while this tuning lives and the vector isn't changed.
const MotorbikeModel* MotorbikeTuning::Find(const std::string& name) const {
    for (const auto& m : models)
        if (m.name == name) return &m;
    return nullptr;
}

MotorbikeTuning ParseMotorbikeTuning(const std::string& text) {
    json parsed;
    std::string parseError;
    const bool readable = engine::JsonInput::Parse(text, parsed, parseError);
    // The const view matters: operator[] on a const json can't insert a missing key, but it must
    // not be given one either, which is why each [] below follows a contains check.
    const json& root = parsed;
    if (!readable || !root.is_object() || !root.contains("models") || !root["models"].is_object()) {
        engine::Log::Warning("Motorbike tuning is not readable; using the built-in bikes");
        return BuiltIn();
    }
    MotorbikeTuning tuning;
    // The json type keeps object keys sorted, so models come out in name order and not file order:
    // VelomarkHayaBusa precedes VelomarkSuperDuke however the file lists them.
    for (const auto& [name, m] : root["models"].items()) {
        if (!m.is_object()) continue;
        MotorbikeModel model;
        model.name = name;
        // The name is compared with that of each enum value from 0 to Brown_Hair_Character, so an
        // enumerator placed after that one is not found until the bound moves. An unknown name
        // keeps the default carId.
        if (auto it = m.find("carId"); it != m.end() && it->is_string())
            for (int i = 0; i <= static_cast<int>(game::CarIdByName::Brown_Hair_Character); ++i)
                if (game::NameOf(static_cast<game::CarIdByName>(i)) == it->get<std::string>())
                    model.carId = static_cast<game::CarIdByName>(i);
        model.mass = ReadFloat(m, "mass", model.mass);
        if (m.contains("layout")) Assign(m["layout"], model.layout, kLayout);
        if (m.contains("geometry")) Assign(m["geometry"], model.geometry, kGeometry);
        if (m.contains("suspension")) Assign(m["suspension"], model.suspension, kSuspension);
        if (m.contains("settings")) Assign(m["settings"], model.settings, kSettings);
        if (m.contains("camera")) Assign(m["camera"], model.camera, kCamera);
        if (auto it = m.find("audio"); it != m.end() && it->is_object()) {
            model.minPitch = ReadFloat(*it, "minPitch", model.minPitch);
            model.maxPitch = ReadFloat(*it, "maxPitch", model.maxPitch);
        }
        // A non-empty array replaces the default gears entirely instead of merging with them; an
        // empty one keeps the defaults. Non-numbers are dropped and fractions cut, so [40, "x",
        // 80.5] becomes 40 and 80.
        if (auto it = m.find("gearSpeeds"); it != m.end() && it->is_array() && !it->empty()) {
            model.gearSpeeds.clear();
            for (const auto& g : *it)
                if (g.is_number()) model.gearSpeeds.push_back(g.get<int>());
        }
        tuning.models.push_back(std::move(model));
    }

    // Placement is optional, and each part missing from it keeps the MotorbikeTrack default. It
    // does not fall back to the positions in BuiltIn.
    MotorbikeTrack& track = tuning.track;
    if (auto p = root.find("placement"); p != root.end() && p->is_object()) {
        if (auto t = p->find("track"); t != p->end() && t->is_object()) {
            // value() throws on anything but an object, hence the is_object test first. A missing
            // key yields a null json, which ReadVector turns into the fallback.
            track.trackCenter = ReadVector(t->value("center", json()), track.trackCenter);
            track.trackSize = ReadVector(t->value("size", json()), track.trackSize);
        }
        // An entry needs a string model to count; without a position or yaw it gets a default
        // vector and 0. The name is stored as written, not matched against the models read above.
        if (auto b = p->find("bikes"); b != p->end() && b->is_array())
            for (const auto& entry : *b)
                if (entry.is_object() && entry.contains("model") && entry["model"].is_string())
                    track.bikes.push_back({entry["model"].get<std::string>(),
                                           ReadVector(entry.value("position", json()), {}),
                                           ReadFloat(entry, "yaw", 0)});
        if (auto r = p->find("ramp"); r != p->end() && r->is_object()) {
            track.rampStart = ReadVector(r->value("start", json()), track.rampStart);
            track.rampWidth = ReadFloat(*r, "width", track.rampWidth);
            track.rampLength = ReadFloat(*r, "length", track.rampLength);
            track.rampHeight = ReadFloat(*r, "height", track.rampHeight);
        }
        if (auto w = p->find("wall"); w != p->end() && w->is_object()) {
            track.wallCenter = ReadVector(w->value("center", json()), track.wallCenter);
            track.wallSize = ReadVector(w->value("size", json()), track.wallSize);
        }
    }
    // Reached when "models" is empty or holds no objects. The placement just read is dropped as
    // well, so the built-in bikes come with their own positions.
    if (tuning.models.empty()) {
        engine::Log::Warning("Motorbike tuning lists no bikes; using the built-in bikes");
        return BuiltIn();
    }
    return tuning;
}

// The text is parsed on the first call only; later calls return the same object, so references to
// it, and pointers from its Find, last for the rest of the program.
const MotorbikeTuning& LoadMotorbikeTuning() {
    // Compiled in, like the other world data: a path taken from the source file's name
    // breaks as soon as the build or the working directory moves.
    static const MotorbikeTuning tuning = [] {
        const auto text = EmbeddedFile(kMotorbikeTuningFile);
        if (!text) {
            engine::Log::Warning(std::string("Motorbike tuning ") + kMotorbikeTuningFile +
                                 " is not built in; using the built-in bikes");
            return BuiltIn();
        }
        return ParseMotorbikeTuning(std::string(*text));
    }();
    return tuning;
}

}  // namespace content
