/*
 * Builds the extras around the vehicles: parts on a player car, a wreck template, HUD widgets, and
 * scenery such as a crash wall and a wind farm. Small helpers create an object or component and
 * return a pointer to it, so the builders can chain further setup onto it. PlaceVehicleAccessories
 * works on a scene that is already there: it looks up the ground, HUD panels, city car and
 * helicopters, and passes over those it does not find. The drift HUD comes before the city car's
 * drift parts, because its manager is handed to them.
 */
#include "content/vehicles/VehicleAccessoryContent.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/AutoDesactive.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/vehicles/BrakeEmissionController.h"
#include "game/vehicles/CarDamageUI.h"
#include "game/vehicles/CarHealthController.h"
#include "game/vehicles/ChangeTagForHeli.h"
#include "game/vehicles/DriftCanvasManager.h"
#include "game/vehicles/DriftDetector.h"
#include "game/vehicles/DriftPhysics.h"
#include "game/vehicles/Heli_LookAtTargetController.h"
#include "game/vehicles/HeliTrigger.h"
#include "game/vehicles/KeepUpright.h"
#include "game/vehicles/VehicleProperties.h"
#include "game/vehicles/WindController.h"
#include "game/vehicles/hornbtn.h"
#include "packages/car/CarController.h"
#include "packages/helicopter/HoldButton.h"
#include "packages/tps/Health.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

GameObject* Child(const std::string& name, Transform* parent, const Vector3& local = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    return go;
}

GameObject* Widget(const std::string& name, GameObject* parent, bool active = true) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->AddComponent<engine::RectTransform>();
    go->SetActive(active);
    return go;
}

engine::Text* Label(const std::string& name, GameObject* parent) {
    return Widget(name, parent)->AddComponent<engine::Text>();
}

engine::AudioSource* Sound(GameObject* on, const std::string& clip, float seconds, bool loop = false) {
    auto* source = on->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Create(clip, seconds);
    source->playOnAwake = false;
    source->loop = loop;
    return source;
}

// The effect loops and starts by itself, so it is held back by switching its object off, as
// DressPlayerCar does with the fire.
engine::ParticleSystem* Effect(GameObject* on) {
    auto* effect = on->AddComponent<engine::ParticleSystem>();
    effect->main.loop = true;
    effect->main.playOnAwake = true;
    return effect;
}

// Where the drift HUD sits on the car panel.
GameObject* BuildDriftHud(GameObject& carPanel) {
    GameObject* root = Widget("DriftHUD", &carPanel);
    auto* drift = root->AddComponent<game::DriftCanvasManager>();
    Sound(root, "DriftGood", 0.8f);
    GameObject* wheel = Widget("Wheel", root);
    drift->canvasWheelAll = wheel;
    auto* gauge = Widget("Gauge", wheel)->AddComponent<engine::Image>();
    gauge->type = engine::ImageType::Filled;
    gauge->fillMethod = engine::FillMethod::Radial360;
    drift->imgWheel = gauge;
    drift->textFactor = Label("Factor", root);
    drift->textPoint = Label("Point", root);
    engine::Text* end = Label("PointEnd", root);
    GameObject* endObject = end->gameObject();
    endObject->AddComponent<game::AutoDesactive>();
    // The states have no transitions between them, so PointGood and PointBad are reached by a play
    // or cross-fade that names them. They are added before the animator takes the controller, so
    // it is not handed a half-filled one.
    auto states = engine::AnimatorController::Create("DriftPointEnd");
    states->baseLayer().AddState("Idle", 1, true);
    states->baseLayer().AddState("PointGood", 1);
    states->baseLayer().AddState("PointBad", 1);
    endObject->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(states);
    drift->textPointEnd = end;
    drift->totalCoins = Label("TotalCoins", root);
    drift->audioCoin = Sound(Widget("CoinSound", root), "DriftCoins", 1.2f);
    drift->audio4x = Sound(Widget("X4Sound", root), "DriftX4", 1.5f);
    drift->FreeFlight = Widget("FreeFlight", root);
    return root;
}

void BuildHorn(GameObject& carPanel) {
    GameObject* button = Widget("HornButton", &carPanel);
    button->AddComponent<engine::Image>();
    auto* hold = button->AddComponent<packages::HoldButton>();
    auto* horn = button->AddComponent<game::hornbtn>();
    // A looping clip carries a hold longer than its length: held for 3 s, the 1.2 s clip runs two
    // and a half times.
    horn->horn = Sound(button, "Horn", 1.2f, true);
    // The horn sounds for as long as the button is held.
    engine::Ref<game::hornbtn> target = horn;
    // Both listeners keep a Ref instead of a raw pointer and resolve it at each event, so they do
    // nothing once the horn component is gone. The source is tested separately, because playhorn
    // is called with or without one.
    hold->onPressed.AddListener([target] {
        if (game::hornbtn* h = target.get()) {
            h->playhorn();
            if (h->horn) h->horn->Play();
        }
    });
    hold->onReleased.AddListener([target] {
        if (game::hornbtn* h = target.get()) h->stophorn();
    });
}

void BuildHealthSlider(GameObject& damageBar) {
    GameObject* go = Widget("HealthSlider", &damageBar);
    auto* slider = go->AddComponent<engine::Slider>();
    auto* mirror = go->AddComponent<game::CarHealthController>();
    mirror->healthBar = slider;
}

void BuildCrashTrack() {
    // A free-standing wall in the open south-east, with a run-up from the north.
    GameObject* track = GameObject::Create("CrashTrack");
    // The children's positions are relative to this point. Start, at local z 55, lies at world
    // (60, 0, -45), which leaves a run of 55 to the wall's centre along falling z.
    track->transform()->SetPosition({60, 0, -100});
    Child("Entry", track->transform(), {-32, 0, 45});
    Child("Start", track->transform(), {0, 0, 55});
    Child("Slide", track->transform(), {0, 0, 24});
    Child("Approach", track->transform(), {0, 0, 14});
    // Half the collider's height of 3 is 1.5, so the wall stands on the track's zero level; it
    // spans x 40 to 80 in the world.
    GameObject* wall = Child("Wall", track->transform(), {0, 1.5f, 0});
    wall->AddComponent<engine::BoxCollider>()->SetSize({40, 3, 1});
    wall->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("Concrete"));
}

void BuildWindFarm() {
    GameObject* farm = GameObject::Create("WindFarm");
    farm->transform()->SetPosition({-80, 0, -80});
    auto* wind = farm->AddComponent<game::WindController>();
    const engine::MaterialPtr blades = engine::Material::Create("FanBlades");
    for (int i = 0; i < 3; ++i) {
        // Masts stand 12 apart along x, at world x -80, -68 and -56.
        GameObject* mast = Child("Mast_" + std::to_string(i), farm->transform(), {12.0f * static_cast<float>(i), 0, 0});
        GameObject* fan = Child("Fan", mast->transform(), {0, 12, 0});
        fan->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(blades);
        wind->AllFans.emplace_back(fan);
        // A maker's plate on the hub that stays level however the blades turn.
        Child("Sign", fan->transform(), {0, 0, -0.5f})->AddComponent<game::KeepUpright>()->KeepRot = {0, 180, 0};
    }
}

// The search runs once, so helicopters have to be in the scene before this call; one added later
// gets no mark or searchlight.
void DressHelicopters() {
    for (game::HeliTrigger* heli : engine::FindObjectsOfType<game::HeliTrigger>(true)) {
        Transform* root = heli->transform();
        // The pad's marking, which the searchlight keeps lit wherever the helicopter goes.
        GameObject* pad = GameObject::Create("HeliPadMark");
        // The mark has no parent, so it stays put when the helicopter leaves. The offset is along
        // world axes whatever the heading: a helicopter at (10, 0, 20) gets its mark at (10, 0.05,
        // 28).
        pad->transform()->SetPosition(root->position() + Vector3(0, 0.05f, 8));
        GameObject* light = Child("Searchlight", root, {0, 0.5f, 3.5f});
        light->AddComponent<game::Heli_LookAtTargetController>()->Target = pad->transform();
        root->gameObject()->AddComponent<game::ChangeTagForHeli>()->Tag = "Vehicle";
    }
}

// `hud` is null when there is no car panel; the drift parts are added all the same. DriftPhysics
// goes on first because the detector needs a pointer to it.
void AddDrift(GameObject& car, game::DriftCanvasManager* hud) {
    auto* drift = car.AddComponent<game::DriftPhysics>();
    drift->driftCanvasManager = hud;
    car.AddComponent<game::DriftDetector>()->drift = drift;
}

}  // namespace

void DressPlayerCar(GameObject& car) {
    auto* properties = car.GetComponent<game::VehicleProperties>();
    auto* controller = car.GetComponent<packages::CarController>();
    // Both components are used further down, so without either one the car is left exactly as it
    // was.
    if (!properties || !controller) return;
    // A car without a chassis gets no body model, but the remaining parts are still added.
    if (controller->chassis) {
        GameObject* body = Child("Body", controller->chassis->transform());
        body->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("CarBody"));
    }
    GameObject* fire = Child("FireEffect", car.transform(), {0, 1, 1.5f});
    Effect(fire);
    fire->SetActive(false);
    properties->FireEffect = fire;

    GameObject* lights = Child("BrakeLights", car.transform(), {0, 0.8f, -2.2f});
    // The mesh and the emission controller share this one material, so a change the controller
    // makes to it shows on the lamps.
    const engine::MaterialPtr brake = engine::Material::Create("BrakeLight");
    lights->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(brake);
    auto* emission = car.AddComponent<game::BrakeEmissionController>();
    emission->carController = controller;
    emission->emissionMaterial = brake;
    emission->SetEnabled(false);
    properties->EmissionController = emission;

    Child("Armour", car.transform())->AddComponent<packages::Health>();
    car.AddComponent<game::CarDamageUI>()->SetEnabled(false);
}

// The lambda captures nothing, so it can be stored and run after this function returns; it fills
// in the root it is given.
void RegisterWreckTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(kBlastCarTemplate, [](GameObject& root) {
        GameObject* hull = Child("Hull", root.transform(), {0, 0.5f, 0});
        hull->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("Burnt"));
        Effect(Child("Smoke", root.transform(), {0, 1.5f, 0}));
        Effect(Child("Flames", root.transform(), {0, 1, 0}));
        // Overrides the off setting from Sound, so the blast plays once when the wreck appears.
        Sound(&root, "Blast", 2.5f)->playOnAwake = true;
    });
}

void PlaceVehicleAccessories(game::GameManager& manager, GameObject& hud) {
    // Only the template's name is stored, so RegisterWreckTemplate has to run before a wreck is
    // made from it.
    manager.BlastCar = kBlastCarTemplate;
    // A car settling on the road, or landing on it, has not crashed.
    if (GameObject* ground = engine::Engine::current().Find("Ground")) ground->SetTag("DriftOK");
    game::UiManagerObject* ui = hud.GetComponent<game::UiManagerObject>();
    game::DriftCanvasManager* drift = nullptr;
    if (ui && ui->panels.CarControle) {
        drift = BuildDriftHud(*ui->panels.CarControle)->GetComponent<game::DriftCanvasManager>();
        BuildHorn(*ui->panels.CarControle);
    }
    if (ui && ui->DamageBarObject) BuildHealthSlider(*ui->DamageBarObject);
    if (manager.AllCars)
        if (Transform* city = manager.AllCars->transform()->Find("CityCar")) AddDrift(*city->gameObject(), drift);
    BuildCrashTrack();
    BuildWindFarm();
    DressHelicopters();
}

}  // namespace content
