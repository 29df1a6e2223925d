/*
 * Fills the city with its vehicles and props and ties them to the game manager and the HUD.
 * BuildWorldVehicles creates the cars, helicopters, boat, train, Ferris wheel, coins and bins,
 * mostly parked with their controllers disabled, and stores cameras and scene anchors in the
 * manager. BuildVehicleButtons then adds the get-in, exit and bike buttons and points boats and
 * helicopters at their panels' controls. It searches the scene for those vehicles once, so it has
 * to run after they exist.
 */
#include "content/gameplay/WorldVehicles.h"

#include "content/gameplay/VideoCarOffer.h"
#include "content/gameplay/HudTemplate.h"
#include "content/gameplay/VehicleTemplate.h"
#include "content/vehicles/VehicleAccessoryContent.h"

#include <cmath>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/AddRigidbody.h"
#include "game/gameplay/GameControl.h"
#include "game/gameplay/WheelController.h"
#include "game/motorbike/UiButton_Velomark.h"
#include "game/progress/GameConstant.h"
#include "game/progress/PlayerId.h"
#include "game/vehicles/CarShadow.h"
#include "game/vehicles/DriverPositionHandler.h"
#include "game/vehicles/HeliTrigger.h"
#include "game/vehicles/VehicleProperties.h"
#include "game/shared/EnumNames.h"
#include "packages/car/CarCameraConfig.h"
#include "packages/car/CarChassis.h"
#include "packages/car/CarController.h"
#include "packages/car/CarWheel.h"
#include "packages/car/SkidmarksManager.h"
#include "packages/chasecam/ChaseCamera.h"
#include "packages/helicopter/HelicopterController.h"
#include "packages/helicopter/HelicopterDamageManager.h"
#include "packages/helicopter/HelicopterRotor.h"
#include "packages/weapons/WeaponLauncher.h"
#include "packages/train/Spline.h"
#include "packages/train/TrainCarManager.h"
#include "packages/train/TrainManager.h"
#include "packages/water/WaterSurface.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The water surface's layer and the one the boat's wheels sit on: the two see only each other.
constexpr int kWaterSurfaceLayer = 12;
constexpr int kBoatWheelLayer = 13;
// World height of the top of the water surface. BuildBoat derives both the surface box and the
// boat's parked height from it, so the two stay matched.
constexpr float kWaterSurfaceHeight = 0.6f;

// `local` is relative to the parent and defaults to the parent's own pivot.
GameObject* Child(const std::string& name, Transform* parent, const Vector3& local = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    return go;
}

// A trigger volume the walking player's capsule steps into.
GameObject* Handle(const std::string& tag, Transform* parent, const Vector3& local, const Vector3& size) {
    // The tag doubles as the object's name. The box is raised by half its height, so `local` marks
    // the middle of its floor and callers can place it at ground level.
    GameObject* go = Child(tag, parent, local);
    go->SetTag(tag);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y / 2, 0});
    box->SetIsTrigger(true);
    return go;
}

// The cone object is returned because the vehicle's own component keeps it; the material goes on
// the ring beneath it.
GameObject* Marker(Transform* parent, const engine::MaterialPtr& material) {
    GameObject* cone = Child("ConeEffect", parent);
    Child("Ring", cone->transform())->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return cone;
}

// The rig starts inactive, so its camera draws nothing until the rig is switched on. The Camera
// sits on a child, while the optional ChaseCamera is on the rig's own object, which is what the
// returned transform belongs to.
Transform* CameraRig(const std::string& name, bool chase) {
    GameObject* rig = GameObject::Create(name);
    Child("Camera", rig->transform())->AddComponent<engine::Camera>();
    if (chase) rig->AddComponent<packages::ChaseCamera>();
    rig->SetActive(false);
    return rig->transform();
}

// A car parked in the city for anyone to take.
GameObject* BuildParkedCar(GameObject& allCars, const engine::MaterialPtr& cone, const std::string& name, float x,
                           float z, game::CarIdByName model, game::CarNames healthName) {
    const Vector3 size{2, 1.4f, 4.5f};
    // The pivot sits at the body's centre, so the ground ray starts above the road.
    GameObject* car = Child(name, allCars.transform(), {x, size.y / 2, z});
    car->SetTag("Vehicle");
    auto* rb = car->AddComponent<engine::Rigidbody>();
    rb->SetMass(1200);
    // Strong damping makes the parked body lose almost at once any speed a push gives it. The
    // garage vehicles set no drag.
    rb->SetDrag(50);
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Getting in switches the body box off; this keeps the driven car solid and its inertia
    // that of its body.
    AddDriverBody(*car, *box);
    GameObject* marker = Marker(car->transform(), cone);
    // Outside the handle, so the player who just got out is not offered the car at once.
    GameObject* exit = Child("TpsPosition", car->transform(), {-(size.x / 2 + 2.5f), -size.y / 2, 0});
    // The pivot is 0.7 above the road, so -size.y / 2 brings the volume's floor down to it. It
    // spans x from -2.25 to -0.75, overlapping the car's side at -1, while the exit point is clear
    // of it at -3.5.
    Handle("Carhandle", car->transform(), {-(size.x / 2 + 0.5f), -size.y / 2, 0}, {1.5f, 2, 3});
    // CarRig's default track and base already fit this body: 2 / 2 - 0.1 is 0.9 and 4.5 / 2 - 0.75
    // is 1.5. Only the name and the wheel height need setting.
    CarRig rig;
    // Fuel is kept per vehicle; the model name keys its health.
    rig.vehicleName = game::NameOf(model);
    // Wheel positions count from the pivot, here at the body's centre: 0.3 - 0.7 gives -0.4, which
    // puts the wheel centres 0.3 above the road, as on the garage cars.
    rig.wheelY = 0.3f - size.y / 2;
    AddCarController(*car, *rb, rig);
    // Local height -0.64, which is 0.06 above the road.
    GameObject* plane = Child("Shadow", car->transform(), {0, 0.06f - size.y / 2, 0});
    plane->SetActive(false);

    auto* properties = car->AddComponent<game::VehicleProperties>();
    properties->TpsPosition = exit->transform();
    properties->ConeEffect = marker;
    properties->Rb = rb;
    properties->CurrentcarName = healthName;
    properties->IsOnInterSitail = true;
    // Layer 9 alone, the one the bins' solid boxes also land on.
    properties->LayerMask = engine::LayerMask(1 << 9);
    car->AddComponent<game::CarShadow>()->ombrePlane = plane->transform();
    auto* id = car->AddComponent<game::PlayerId>();
    id->CarIdByName = model;
    id->City = true;
    DressPlayerCar(*car);
    return car;
}

// An armed helicopter carries a rocket launcher under its nose, which the hub switches on
// with the helicopter's fire button while it is flown.
void BuildHelicopter(const engine::MaterialPtr& cone, const char* name, float x, float z,
                     game::CarIdByName model, bool armed) {
    // A root object with its pivot on the ground: the hull box is 2.5 high and centred at 1.25, so
    // it starts at height 0. Heights of the children below can be read as heights above the
    // ground.
    GameObject* heli = GameObject::Create(name);
    heli->transform()->SetPosition({x, 0, z});
    heli->SetTag("Vehicle");
    auto* rb = heli->AddComponent<engine::Rigidbody>();
    rb->SetMass(1500);
    // Kinematic, so neither gravity nor a collision moves the parked helicopter.
    rb->SetIsKinematic(true);
    auto* box = heli->AddComponent<engine::BoxCollider>();
    box->SetSize({3, 2.5f, 8});
    box->SetCenter({0, 1.25f, 0});
    auto* controller = heli->AddComponent<packages::HelicopterController>();
    controller->SetEnabled(false);
    controller->body = rb;
    controller->engineSound = Child("EngineSound", heli->transform())->AddComponent<engine::AudioSource>();
    controller->engineSound->SetEnabled(false);
    GameObject* mainRotor = Child("MainRotor", heli->transform(), {0, 2.6f, 0});
    controller->mainRotor = mainRotor->AddComponent<packages::HelicopterRotor>();
    controller->mainRotor->SetEnabled(false);
    GameObject* tailRotor = Child("TailRotor", heli->transform(), {0, 1.8f, -4});
    controller->tailRotor = tailRotor->AddComponent<packages::HelicopterRotor>();
    // The tail rotor turns about the sideways axis; the main rotor keeps the component's default
    // axis.
    controller->tailRotor->axis = Vector3::right();
    controller->tailRotor->SetEnabled(false);
    heli->AddComponent<packages::HelicopterDamageManager>();
    Child("MapMarker", heli->transform(), {0, 5, 0});

    auto* trigger = heli->AddComponent<game::HeliTrigger>();
    // The exit is 5 to the left, outside the handle, which spans x from -3.5 to -1.5 and so begins
    // right at the hull's side. A player set down here is not inside the handle volume again.
    trigger->TPSPositionForHeli = Child("TPSPositionForHeli", heli->transform(), {-5, 0, 0})->transform();
    trigger->ConeEffectForHeli = Marker(heli->transform(), cone);
    Handle("HeliTrigger", heli->transform(), {-2.5f, 0, 0}, {2, 2, 4});
    // The hull ends at z = 4, so the launcher sits half a unit ahead of it.
    if (armed) Child("Launcher", heli->transform(), {0, 0.6f, 4.5f})->AddComponent<packages::WeaponLauncher>();
    heli->AddComponent<game::PlayerId>()->CarIdByName = model;
    heli->GetComponent<game::PlayerId>()->City = true;
}

// The boat rides the car physics controller's wheels over an invisible water surface that
// only its wheel rays see: everything else (the hull, cars, the walking player) passes
// through the surface, and the boat's wheels see nothing else, so it floats only on water.
void BuildBoat(const engine::MaterialPtr& cone) {
    // The volume stands half a metre above the road, so what drives or rides onto the water
    // is in it; the surface the boat floats on is separate.
    const Vector3 zoneCentre{worldpos::kBoatX, -1.5f, worldpos::kBoatZ};
    // With a height of 4 around -1.5, the volume runs from -3.5 up to 0.5. The floating surface's
    // top, at 0.6, is therefore just above it.
    const Vector3 zoneSize{60, 4, 60};
    GameObject* water = GameObject::Create("WaterZone");
    water->SetTag(game::GameConstant::Tag_Water);
    water->SetLayer(4);
    water->transform()->SetPosition(zoneCentre);
    auto* volume = water->AddComponent<engine::BoxCollider>();
    volume->SetSize(zoneSize);
    volume->SetIsTrigger(true);
    water->AddComponent<packages::WaterSurface>()->underwaterHeight = 0;

    // Goes through all 32 layers and ignores every pair that involves either layer, except the
    // pair of the two together. That pair comes up once in each call and gets the same answer both
    // times, so the order does not matter. Changing one of the layer constants needs no change
    // here as long as the two differ.
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics::IgnoreLayerCollision(kWaterSurfaceLayer, layer, layer != kBoatWheelLayer);
        engine::Physics::IgnoreLayerCollision(kBoatWheelLayer, layer, layer != kWaterSurfaceLayer);
    }
    GameObject* surface = GameObject::Create("WaterSurface");
    surface->SetLayer(kWaterSurfaceLayer);
    // The box is 0.2 thick, so lowering its centre by 0.1 puts its top exactly at
    // kWaterSurfaceHeight.
    surface->transform()->SetPosition({zoneCentre.x, kWaterSurfaceHeight - 0.1f, zoneCentre.z});
    surface->AddComponent<engine::BoxCollider>()->SetSize({zoneSize.x, 0.2f, zoneSize.z});

    CarRig rig;
    rig.vehicleName = game::NameOf(game::CarIdByName::Water_Boat);
    rig.halfTrack = 1;
    rig.halfBase = 2.2f;
    rig.radius = 0.4f;
    rig.suspension = 0.4f;
    rig.wheelLayer = kBoatWheelLayer;
    rig.wheelChildren = {"WheelModel", "Wake", "Spray"};
    // The HUD shows no fuel gauge on the water.
    rig.useFuel = false;
    rig.waterMode = true;
    // Parked where its wheels would float it.
    const float floating = kWaterSurfaceHeight + rig.radius + rig.suspension / 2 - rig.wheelY;

    GameObject* boat = GameObject::Create("Boat");
    // `floating` is 0.6 + 0.4 + 0.2 - 0.3 = 0.9. The wheel mounts are then at 1.2; with the
    // suspension half extended the wheel centres hang at 1.0, and a radius of 0.4 brings their
    // lowest point to the surface at 0.6. Changing the rig's radius, suspension or wheel height
    // moves the parked boat along with it.
    boat->transform()->SetPosition({worldpos::kBoatX, floating, worldpos::kBoatZ - 25});
    auto* rb = boat->AddComponent<engine::Rigidbody>();
    rb->SetMass(800);
    auto* box = boat->AddComponent<engine::BoxCollider>();
    box->SetSize({2.5f, 1.2f, 6});
    box->SetCenter({0, 0.6f, 0});
    GameObject* driver = Child("Driver", boat->transform(), {0, 1, 0});
    // The seated driver figure stays hidden while the boat is parked.
    driver->SetActive(false);
    AddCarController(*boat, *rb, rig);
    auto* handler = boat->AddComponent<game::DriverPositionHandler>();
    // On the shore beside the water, level with the ground.
    handler->Tpspos = Child("Tpspos", boat->transform(), {-4.5f, -floating, -4})->transform();
    handler->Driver = driver;
    handler->ArrowEffect = Marker(boat->transform(), cone);
    // Takes in layer 9, the layer of the water volume and the layer of the floating surface.
    handler->LayerMask = engine::LayerMask((1 << 9) | (1 << 4) | (1 << kWaterSurfaceLayer));
    for (int i = 0; i < 2; ++i) {
        // One spray on each side of the stern, as the hull is 6 long and centred on the pivot.
        // Both objects start inactive, and the handler keeps their particle systems.
        GameObject* spray = Child("Spray", boat->transform(), {i == 0 ? -1.0f : 1.0f, 0.2f, -3});
        handler->AllParticals.push_back(spray->AddComponent<engine::ParticleSystem>());
        spray->SetActive(false);
    }
    handler->SetEnabled(false);
    // The boat's pivot is 0.9 above the ground, so -floating sets the handle's floor at height 0,
    // where the player walks.
    Handle("BoatHandle", boat->transform(), {-2, -floating, -4}, {2, 2, 3});
    auto* id = boat->AddComponent<game::PlayerId>();
    id->CarIdByName = game::CarIdByName::Water_Boat;
    id->City = true;
}

void BuildTrain(game::GameManager& manager) {
    GameObject* track = GameObject::Create("TrainTrack");
    auto* spline = track->AddComponent<packages::Spline>();
    // Three points in a straight line along z; the train starts at the middle one.
    spline->SetControlPoints({{worldpos::kTrainX, 0, -100}, {worldpos::kTrainX, 0, 0}, {worldpos::kTrainX, 0, 100}});

    GameObject* train = GameObject::Create("Train");
    train->transform()->SetPosition({worldpos::kTrainX, 0, 0});
    auto* trainManager = train->AddComponent<packages::TrainManager>();
    trainManager->track = spline;
    trainManager->exitPoint = Child("ExitPoint", train->transform(), {-5, 0, 0})->transform();
    trainManager->SetEnabled(false);
    // Under the train, where the hub looks for them; parked, they stand behind it.
    GameObject* wagons = Child("TrainWagons", train->transform(), {0, 0, 0});
    auto* cars = wagons->AddComponent<packages::TrainCarManager>();
    cars->train = trainManager;
    // The wagon hangs one spacing behind the train's pivot, using the value the component was
    // created with. Train manager and car manager point at each other, so both links must be kept
    // when either is replaced.
    cars->wagons.push_back(Child("Wagon", wagons->transform(), {0, 0, -cars->spacing})->transform());
    cars->SetEnabled(false);
    trainManager->carManager = cars;
    Handle("TrainHandle", train->transform(), {-3, 0, 0}, {2, 2, 6});
    auto* id = train->AddComponent<game::PlayerId>();
    id->CarIdByName = game::CarIdByName::Train;
    id->City = true;
    manager.Train = train;
    manager.TrainCamera = CameraRig("TrainCamera", false);
    // As a child of the train, the camera travels with it; that is why this rig is built without a
    // ChaseCamera.
    manager.TrainCamera->SetParent(train->transform(), false);
}

void BuildFerrisWheel() {
    GameObject* root = GameObject::Create("FerrisWheel");
    root->transform()->SetPosition({worldpos::kWheelX, 0, worldpos::kWheelZ});
    GameObject* wheel = Child("Wheel", root->transform(), {0, 12, 0});
    auto* controller = root->AddComponent<game::WheelController>();
    controller->wheel = wheel->transform();
    for (int i = 0; i < 4; ++i) {
        // Four cabins a quarter turn apart on a circle of radius 10: Cabin_0 at (10, 0), Cabin_1
        // at (0, 10), Cabin_2 at (-10, 0), Cabin_3 at (0, -10). With the hub at height 12 the
        // lowest hangs at 2 and the highest at 22.
        const float a = 90.0f * static_cast<float>(i) * engine::Mathf::Deg2Rad;
        GameObject* cabin = Child("Cabin_" + std::to_string(i), wheel->transform(),
                                  {10 * std::cos(a), 10 * std::sin(a), 0});
        controller->buggies.push_back(cabin->transform());
    }
    // Camera and rider figure are placed at Cabin_0, the camera 3 in front of it. Both are
    // children of the wheel, so they go round with it, and both stay inactive until a ride.
    GameObject* camera = Child("RideCamera", wheel->transform(), {10, 0, -3});
    camera->AddComponent<engine::Camera>();
    camera->SetActive(false);
    controller->Camera = camera;
    GameObject* hudPlayer = Child("HudPlayer", wheel->transform(), {10, 0, 0});
    hudPlayer->SetActive(false);
    controller->hudPlayer = hudPlayer;
    controller->SetEnabled(false);
    Handle("WheelForFun", root->transform(), {0, 0, -4}, {3, 2, 2});
    auto* id = root->AddComponent<game::PlayerId>();
    id->CarIdByName = game::CarIdByName::FerrisWheel;
    id->City = true;
}

void BuildCoins() {
    GameObject* coins = GameObject::Create("Coins");
    for (int i = 0; i < 5; ++i) {
        // A row ahead of the city car's parking place, at 15, 23, 31, 39 and 47 along z. Each
        // trigger is 3 wide, so a car need not hit the coin's centre.
        GameObject* coin = Child("Coin_" + std::to_string(i), coins->transform(),
                                 {worldpos::kCityCarX, 0.5f, worldpos::kCityCarZ + 15 + 8.0f * static_cast<float>(i)});
        coin->SetTag(game::GameConstant::Tag_Coin);
        auto* box = coin->AddComponent<engine::BoxCollider>();
        box->SetSize({3, 2, 1});
        box->SetIsTrigger(true);
    }
}

// Bins along the city road that a passing car or the walking player knocks over. The
// touch is a trigger, so nothing is stopped by a prop; the solid box that carries a knocked
// prop sees only the ground.
void BuildProps() {
    // The solid boxes keep contact only with layer 9 and with their own layer, so knocked bins can
    // also strike one another. The setting is per layer and applies to anything else put on layer
    // 14.
    constexpr int kPropLayer = 14;
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics::IgnoreLayerCollision(kPropLayer, layer, layer != kPropLayer && layer != 9);
    GameObject* props = GameObject::Create("Props");
    const Vector3 size{0.8f, 1.1f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        // Three bins at 10, 22 and 34 along z, standing 3.5 to the side of the line on which the
        // coins lie.
        GameObject* bin = Child("Bin_" + std::to_string(i), props->transform(),
                                {worldpos::kCityCarX + 3.5f, 0, worldpos::kCityCarZ + 10 + 12.0f * static_cast<float>(i)});
        auto* touch = bin->AddComponent<engine::BoxCollider>();
        // The touch volume reaches 0.2 past the bin on each side, so it reports a contact slightly
        // before the bin's own outline is met.
        touch->SetSize(size + Vector3(0.4f, 0, 0.4f));
        touch->SetCenter({0, size.y / 2, 0});
        touch->SetIsTrigger(true);
        // World bounds: on-screen checks see where the bin stands.
        bin->AddComponent<engine::MeshRenderer>()->SetBounds(
            engine::Bounds(bin->transform()->position() + Vector3(0, size.y / 2, 0), size));
        GameObject* solid = Child("Solid", bin->transform());
        solid->SetLayer(kPropLayer);
        auto* box = solid->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        // Raised by 0.01 so that the box starts just above the ground instead of touching it.
        box->SetCenter({0, size.y / 2 + 0.01f, 0});
        bin->AddComponent<game::AddRigidbody>();
    }
}

}  // namespace

// `allCars` must be the object named "AllCars", since the video car is later looked up by a path
// below that name. The manager is passed on to BuildTrain, which fills its train fields; the
// remaining cameras and anchors are set at the end of this function.
void BuildWorldVehicles(game::GameManager& manager, GameObject& allCars, const engine::MaterialPtr& coneMaterial) {
    BuildParkedCar(allCars, coneMaterial, "CityCar", worldpos::kCityCarX, worldpos::kCityCarZ,
                   game::CarIdByName::Lamborghini_Aventador, game::CarNames::Car7);
    // Taken only after a rewarded video (the HUD's offer at its handle).
    BuildParkedCar(allCars, coneMaterial, kVideoCar, worldpos::kVideoCarX, worldpos::kVideoCarZ,
                   game::CarIdByName::Bugatti_Divo, game::CarNames::Car9);
    BuildHelicopter(coneMaterial, "Helicopter", worldpos::kHeliX, worldpos::kHeliZ,
                    game::CarIdByName::Small_Helicopter, false);
    BuildHelicopter(coneMaterial, "MilitaryHelicopter", worldpos::kArmedHeliX, worldpos::kArmedHeliZ,
                    game::CarIdByName::Militry_Helicopter, true);
    BuildBoat(coneMaterial);
    BuildTrain(manager);
    BuildFerrisWheel();
    BuildCoins();
    BuildProps();
    GameObject::Create("Skidmarks")->AddComponent<packages::SkidmarksManager>();
    manager.HeliCamera = CameraRig("HeliCamera", true);
    // A bike camera that the manager already has is kept; the plain rig is only a fallback.
    if (!manager.BikeCam) manager.BikeCam = CameraRig("BikeCam", false);
    GameObject* shadow = GameObject::Create("DefultShadow");
    shadow->SetActive(false);
    manager.DefultShadow = shadow;
    manager.Weather = GameObject::Create("Weather")->transform();
    manager.TrafficSpawn = GameObject::Create("TrafficSpawn")->transform();
}

// Run this after BuildWorldVehicles: the boat and helicopter links and the video car offer come
// from one search of the scene. A panel the HUD lacks is skipped together with its buttons, but
// the get-in buttons are created in any case.
void BuildVehicleButtons(GameObject& hud, game::GameManager& manager) {
    engine::Ref<game::GameManager> hub = &manager;
    // The helper borrows `hub` by reference, which is fine while this function runs. The click
    // listener must go on capturing it by value, because it outlives the function and needs its
    // own Ref to check at each click.
    auto button = [&hub](const std::string& name, Transform* parent, void (game::GameManager::*op)()) {
        GameObject* go = Child(name, parent);
        go->AddComponent<engine::RectTransform>();
        auto* b = go->AddComponent<engine::Button>();
        b->onClick.AddListener([hub, op] {
            if (hub) (hub.get()->*op)();
        });
        return go;
    };
    Transform* buttons = hud.transform()->Find("Buttons");
    // Without a "Buttons" group the get-in buttons go directly under the HUD's root.
    GameObject* getIn = Child("GetIn", buttons ? buttons : hud.transform());
    auto* control = getIn->AddComponent<game::GameControl>();
    control->getInVehicle = button("getInVehicle", getIn->transform(), &game::GameManager::GetInVehicle);
    control->getInBike = button("getInBike", getIn->transform(), &game::GameManager::SitOnBike);
    control->BoatButton = button("BoatButton", getIn->transform(), &game::GameManager::GetInBoat);
    control->GEtInTrain = button("GEtInTrain", getIn->transform(), &game::GameManager::GetInTrain);
    control->HeliGetIn = button("HeliGetIn", getIn->transform(), &game::GameManager::GetInHeli);
    control->wheelbutton = button("wheelbutton", getIn->transform(), &game::GameManager::SitOnwheel);
    // Comes after the six assignments, so the control already holds all its buttons when it is
    // called.
    control->Off();
    PlaceVideoCarOffer(hud, *control->getInVehicle);

    // Pairs a panel's path with the manager call that its exit button makes.
    struct Exit {
        const char* panel;
        void (game::GameManager::*op)();
    };
    // The boat leaves through the same call as the car, since both run on the car physics
    // controller. The other vehicles each have a call of their own.
    for (const Exit& exit : {Exit{"Panels/CarControle", &game::GameManager::GetOutVehicle},
                             Exit{"Panels/BoatControles", &game::GameManager::GetOutVehicle},
                             Exit{"Panels/HeliCanvas", &game::GameManager::GetOutHeli},
                             Exit{"Panels/BikeControles", &game::GameManager::GetoutBike},
                             Exit{"Panels/TrainControles", &game::GameManager::GetoutTrain},
                             Exit{"Panels/WheelControles", &game::GameManager::LevaeWheel}})
        if (Transform* panel = hud.transform()->Find(exit.panel)) button("ExitButton", panel, exit.op);

    // Every boat drives from the boat panel, every helicopter flies from the helicopter
    // panel; the keys keep working beside them.
    engine::Engine& engine = engine::Engine::current();
    // A boat is recognised by its DriverPositionHandler, so cars on the same controller are not
    // touched here. One built after this point gets no panel controls from this loop.
    if (Transform* panel = hud.transform()->Find("Panels/BoatControles"))
        if (auto* controls = panel->gameObject()->GetComponent<packages::CarControls>())
            for (game::DriverPositionHandler* boat : engine.FindObjectsOfType<game::DriverPositionHandler>(true))
                if (auto* car = boat->gameObject()->GetComponent<packages::CarController>()) car->controls = controls;
    if (Transform* panel = hud.transform()->Find("Panels/HeliCanvas")) {
        // Finds a direct child of the panel by name. A missing child or one without a HoldButton
        // gives null, which is then assigned to the helicopter as it is.
        auto held = [panel](const char* name) -> packages::HoldButton* {
            Transform* t = panel->Find(name);
            return t ? t->gameObject()->GetComponent<packages::HoldButton>() : nullptr;
        };
        // All helicopters share the same six buttons.
        for (packages::HelicopterController* heli : engine.FindObjectsOfType<packages::HelicopterController>(true)) {
            heli->upButton = held(heliButton::Up);
            heli->downButton = held(heliButton::Down);
            heli->forwardButton = held(heliButton::Forward);
            heli->backButton = held(heliButton::Back);
            heli->turnLeftButton = held(heliButton::TurnLeft);
            heli->turnRightButton = held(heliButton::TurnRight);
        }
    }

    // The one set of bike buttons every mounted bike takes over.
    if (Transform* panel = hud.transform()->Find("Panels/BikeControles")) {
        // Unlike the helicopter's buttons, which are looked up, these are created here, so a
        // second call would add another set.
        auto hold = [panel](const char* name) {
            GameObject* go = Child(name, panel);
            go->AddComponent<engine::RectTransform>();
            go->AddComponent<engine::Image>();
            return go->AddComponent<game::Velomark::UiButton_Velomark>();
        };
        // A reference, so the assignments below land in the control's own bikeInput and not in a
        // copy.
        game::GameControl::BikeInput& in = control->bikeInput;
        in.AccelerateButton = hold("Accelerate");
        in.ReverseButton = hold("Reverse");
        in.HandBrakeButton = hold("HandBrake");
        in.SteeringLeftButton = hold("SteeringLeft");
        in.SteeringRightButton = hold("SteeringRight");
        in.WheelieButton = hold("Wheelie");
        in.BackWheelieButton = hold("BackWheelie");
    }
}

}  // namespace content
