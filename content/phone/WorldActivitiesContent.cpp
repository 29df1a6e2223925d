/*
 * Creates the scene objects that the phone's weather and teleport actions work on and hands them
 * to the LevelManager. PlaceWorldActivities adds the vehicle buttons, reads the embedded JSON,
 * then fills the manager's fields in turn: weather numbers, skyboxes, light, particles, sounds and
 * teleport points. Left-out weather numbers fall back to defaults, and a left-out teleport point
 * becomes null with a warning. It needs the HUD's phone to be built already, and the GameManager's
 * vehicle list to be filled, because the number of buttons is taken from it.
 */
#include "content/phone/WorldActivitiesContent.h"

#include <nlohmann/json.hpp>
#include <string>

#include "content/EmbeddedFiles.h"
#include "content/phone/PhoneContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace content {

namespace {

using engine::GameObject;
using nlohmann::json;

constexpr const char* kWorldActivitiesFile = "phone/data/WorldActivities.json";

// A file that is not built in and text that is not valid JSON both end as a logged error and
// nullopt. Just the syntax is checked here; the values are converted where they are read.
std::optional<json> Data() {
    auto text = EmbeddedFile(kWorldActivitiesFile);
    if (!text) {
        engine::Log::Error(std::string("World activities not built in: ") + kWorldActivitiesFile);
        return std::nullopt;
    }
    try {
        return json::parse(*text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("World activities unreadable: ") + e.what());
        return std::nullopt;
    }
}

// The pose must have a "position" of at least three numbers, or the JSON access throws; "yaw" is
// optional and defaults to 0. The position is set in world space, whatever the parent.
GameObject* PointAt(const std::string& name, engine::Transform* parent, const json& pose) {
    GameObject* go = GameObject::Create(name, parent);
    const json& p = pose.at("position");
    go->transform()->SetPositionAndRotation({p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()},
                                            engine::Quaternion::Euler(0, pose.value("yaw", 0.f), 0));
    return go;
}

// With a lifetime of 2 the count levels off near twice the rate: about 80 for snow at 40 and 600
// for rain at 300, barring a cap. The object starts inactive, so nothing falls until it is
// switched on.
GameObject* Particles(const std::string& name, engine::Transform* parent, float rate) {
    GameObject* go = GameObject::Create(name, parent);
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->emission.rateOverTime = rate;
    particles->main.startLifetime = 2;
    go->SetActive(false);
    return go;
}

}  // namespace

void PlaceWorldActivities(GameObject& hud, game::GameManager& manager, game::LevelManager& level) {
    // Done before the data is read, so the vehicle buttons are there even when the file is
    // unusable.
    AddPhoneVehicleButtons(hud, static_cast<int>(manager.ForMobileCar.size()));
    const std::optional<json> data = Data();
    if (!data) return;

    // A missing section becomes an empty object, so the reads from it below fall back: the four
    // level settings keep the values they already have, the clip lengths use the literals given.
    const json weather = data->value("weather", json::object());
    level.targetExposure = weather.value("targetExposure", level.targetExposure);
    level.minExposure = weather.value("minExposure", level.minExposure);
    level.transitionDuration = weather.value("transitionDuration", level.transitionDuration);
    level.lightningInterval = weather.value("lightningInterval", level.lightningInterval);

    level.daySkybox = engine::Material::Create("DaySkybox", "Skybox/Procedural");
    level.RainSkybox = engine::Material::Create("RainSkybox", "Skybox/Cubemap");
    // Has to follow the read of minExposure above, since the rain sky starts at that exposure.
    level.RainSkybox->SetFloat("_Exposure", level.minExposure);
    level.nightSkybox = engine::Material::Create("NightSkybox", "Skybox/Cubemap");
    engine::RenderSettings::SetSkybox(level.daySkybox);

    GameObject* sun = GameObject::Create("DirectionLight_Day");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
    level.DirectionLight_Day = sun;

    // The particles go under the manager's weather root when there is one. Otherwise a new root is
    // made for them, and the manager's field stays unset.
    engine::Transform* sky = manager.Weather ? manager.Weather.get() : GameObject::Create("Weather")->transform();
    level.Snow = Particles("Snow", sky, 40);
    level.Rainparticals = Particles("Rain", sky, 300);

    level.roadMaterial = {engine::Material::Create("Road"), engine::Material::Create("RoadMarkings")};

    GameObject* sound = GameObject::Create("WeatherSound");
    auto* player = sound->AddComponent<engine::AudioSource>();
    player->playOnAwake = false;
    level.WeatherSoundPlayer = player;
    level.Thunder = engine::AudioClip::Create("Thunder", weather.value("thunderSeconds", 3.f));
    level.Nightclip = engine::AudioClip::Create("Night", weather.value("nightClipSeconds", 12.f));

    engine::Transform* points = GameObject::Create("TeleportPoints")->transform();
    const json teleports = data->value("teleports", json::object());
    // Returns null for a missing entry, so one absent attraction does not stop the others from
    // being placed.
    auto point = [&](const char* name) -> engine::Transform* {
        const auto found = teleports.find(name);
        if (found == teleports.end()) {
            engine::Log::Warning(std::string("No teleport point ") + name + " in " + kWorldActivitiesFile);
            return nullptr;
        }
        return PointAt(name, points, *found)->transform();
    };
    level.position1 = point("position1");
    level.position2 = point("position2");
    level.SeaSide1 = point("SeaSide1");
    level.SeaSide2 = point("SeaSide2");
    level.ZipLine01 = point("ZipLine01");
    level.ZipLine02 = point("ZipLine02");
    level.train = point("train");
    level.Aireposr = point("Aireposr");
    level.home = point("home");
    level.Pool = point("Pool");
    level.SkyFall = point("SkyFall");
    // The plane is optional and its absence is not logged; the level's field is then left as it
    // was.
    if (const auto plane = data->find("airPlane"); plane != data->end())
        level.AirPlane = PointAt("AirPlane", nullptr, *plane);
}

}  // namespace content
