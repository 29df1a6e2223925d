/*
 * Turns the traffic data file into lanes, pooled cars, a tank and a trigger zone.
 * RegisterTrafficTemplates gives the engine one builder per car, which runs BuildTrafficCar on a
 * new root; PlaceTraffic lays out the lanes and hands them to a TrafficSpawner with the template
 * names. The two meet through those names, so PlaceTraffic registers the templates itself if they
 * are not there yet. Each car carries a traffic form, which starts active, and a drivable form,
 * which starts hidden, both held by its ChangeCarTrafficToPlayer. When the file is absent or does
 * not parse, both entry points return without building anything.
 */
#include "content/traffic/TrafficContent.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/EmbeddedFiles.h"
#include "content/gameplay/PoseJson.h"
#include "content/gameplay/VehicleTemplate.h"
#include "content/vehicles/VehicleAccessoryContent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/missions/LevelTriggerCaller.h"
#include "game/progress/GameConstant.h"
#include "game/progress/PlayerId.h"
#include "game/shared/EnumNames.h"
#include "game/vehicles/ChangeCarTrafficToPlayer.h"
#include "game/vehicles/DriverHandler.h"
#include "game/vehicles/ForMakeIngCarChange.h"
#include "game/vehicles/ItsTank.h"
#include "game/vehicles/SetIK.h"
#include "game/vehicles/VehicleProperties.h"
#include "packages/car/CarCameraConfig.h"
#include "packages/chasecam/ChaseCamera.h"
#include "packages/traffic/TrafficAI.h"
#include "packages/traffic/TrafficAntiRollBar.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficCarsParentObject.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/train/Spline.h"
#include "packages/weapons/DamageHandler.h"
#include "packages/weapons/WeaponLauncher.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using nlohmann::json;

constexpr const char* kTrafficTag = "TrafficCar";

// Road points are written (x, z) on the ground.
Vector3 ReadGroundPoint(const json& j) { return {j.at(0).get<float>(), 0, j.at(1).get<float>()}; }

// Throws on an unknown name, which makes ParseTrafficData reject the whole file and log the name.
template <class E>
E ReadEnum(const json& j) {
    const std::string name = j.get<std::string>();
    if (auto value = game::EnumFromName<E>(name)) return *value;
    throw std::runtime_error("unknown name '" + name + "'");
}

// The offset is relative to the parent; with a null parent it is a world position, as PlaceTraffic
// uses it for the camber zone.
GameObject* Child(const std::string& name, Transform* parent, const Vector3& local = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    return go;
}

engine::BoxCollider* Box(GameObject& go, const Vector3& size) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y / 2, 0});
    return box;
}

// A quarter turn on the ground: heading (0, 0, 1) gives (1, 0, 0). The heading's height is
// dropped.
Vector3 Right(const Vector3& heading) { return Vector3(heading.z, 0, -heading.x).normalized(); }

// The centre line with each bend cut `corner` from its point on both sides.
std::vector<Vector3> CutCorners(const TrafficRoadSpec& road) {
    const std::vector<Vector3>& p = road.points;
    const std::size_t n = p.size();
    if (road.corner <= 0 || n < 3) return p;
    std::vector<Vector3> out;
    for (std::size_t i = 0; i < n; ++i) {
        // The two ends of an open road have no bend and stay where they are; a closed road has
        // none, so its first and last points are cut as well.
        const bool end = !road.closed && (i == 0 || i + 1 == n);
        if (end) {
            out.push_back(p[i]);
            continue;
        }
        // Neighbours wrap around for closed roads. Adding n before subtracting 1 keeps the
        // unsigned index from going below zero at i = 0.
        const Vector3& prev = p[(i + n - 1) % n];
        const Vector3& next = p[(i + 1) % n];
        // A cut takes at most half a segment, so the cuts from its two ends can meet but not
        // cross: with a corner of 8 on a segment of 10, each takes 5.
        const float in = std::min(road.corner, Vector3::Distance(prev, p[i]) / 2);
        const float outLen = std::min(road.corner, Vector3::Distance(p[i], next) / 2);
        // One bend point becomes two, in driving order. For (0, 0), (0, 20), (20, 20) in x and z
        // with a corner of 5, the middle point becomes (0, 15) and (5, 20).
        out.push_back(p[i] + (prev - p[i]).normalized() * in);
        out.push_back(p[i] + (next - p[i]).normalized() * outLen);
    }
    return out;
}

// Each point moved `offset` to the right of the way through it (mitred at bends).
std::vector<Vector3> OffsetLine(const std::vector<Vector3>& p, bool closed, float offset) {
    const std::size_t n = p.size();
    std::vector<Vector3> out;
    // Fewer than two points give no direction to offset from, so the line comes back unchanged.
    if (n < 2) return p;
    for (std::size_t i = 0; i < n; ++i) {
        const bool first = i == 0 && !closed;
        const bool last = i + 1 == n && !closed;
        // At the ends of an open line the one adjoining segment serves as both directions, so the
        // point moves straight to the side by the plain offset.
        const Vector3 inDir = first ? (p[1] - p[0]).normalized() : (p[i] - p[(i + n - 1) % n]).normalized();
        const Vector3 outDir = last ? (p[i] - p[i - 1]).normalized() : (p[(i + 1) % n] - p[i]).normalized();
        const Vector3 a = Right(inDir);
        const Vector3 b = Right(outDir);
        // The miter points midway between the two sideways directions. Dividing the offset by its
        // cosine keeps the line at full distance from both segments: at a right-angle bend the
        // cosine is about 0.707, so an offset of 3 moves the point about 4.24. The floor of 0.3
        // stops sharp bends from throwing the point far out; the move never exceeds offset / 0.3,
        // which is 10 for an offset of 3.
        Vector3 miter = (a + b).normalized();
        const float cosine = Vector3::Dot(miter, a);
        out.push_back(p[i] + miter * (offset / std::max(cosine, 0.3f)));
    }
    return out;
}

// Linear interpolation keeps the lane on the straight lines between its points, so a bend is
// exactly as CutCorners and OffsetLine made it.
packages::Spline* Lane(const std::string& name, Transform* parent, std::vector<Vector3> points, bool closed) {
    GameObject* go = Child(name, parent);
    auto* spline = go->AddComponent<packages::Spline>();
    spline->SetInterpolation(packages::Spline::Interpolation::Linear);
    spline->SetControlPoints(std::move(points));
    spline->SetClosed(closed);
    return spline;
}

// Built on the first call and then shared by all driver models. The layer's IK pass is on because
// SetIK pins the hands and feet.
std::shared_ptr<engine::AnimatorController> DriverAnimator() {
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = engine::AnimatorController::Create("Driver");
        c->baseLayer().ikPass = true;
        c->baseLayer().AddState("Sit", 1, true);
        return c;
    }();
    return controller;
}

// The seated driver: one model per character, each pinned by IK to the wheel and pedals.
GameObject* BuildDriverRig(Transform* car, const Vector3& size, const GamePlayData& data) {
    // Sits in the left half of the car, a quarter of the width from the middle: 0.5 for a car 2
    // wide.
    GameObject* driver = Child("Driver", car, {-size.x / 4, 0.4f, size.z / 8});
    GameObject* wheel = Child("SteeringWheel", driver->transform(), {0, 0.6f, 0.5f});
    Transform* leftGrip = Child("LeftGrip", wheel->transform(), {-0.18f, 0, 0})->transform();
    Transform* rightGrip = Child("RightGrip", wheel->transform(), {0.18f, 0, 0})->transform();
    GameObject* pedals = Child("Pedals", driver->transform(), {0, -0.2f, 0.8f});
    Transform* leftPedal = Child("Brake", pedals->transform(), {-0.12f, 0, 0})->transform();
    Transform* rightPedal = Child("Gas", pedals->transform(), {0.12f, 0, 0})->transform();
    auto* handler = driver->AddComponent<game::DriverHandler>();
    // Models are added in the order of data.characters, so an index into Drivers is also an index
    // into that list. They all share the same grips and pedals.
    for (const CharacterSpec& character : data.characters) {
        GameObject* model = Child("Driver_" + character.name, driver->transform());
        auto* animator = model->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(DriverAnimator());
        auto* ik = model->AddComponent<game::SetIK>();
        ik->leftHand = leftGrip;
        ik->rightHand = rightGrip;
        ik->leftFoot = leftPedal;
        ik->rightFoot = rightPedal;
        model->SetActive(false);
        handler->Drivers.push_back(model);
    }
    // The driver is off as well as each model in it, so showing one takes two steps: the driver
    // object and the chosen model.
    driver->SetActive(false);
    return driver;
}

// Template builder: turns a bare root into a complete car in its traffic form. The body comes
// first because the controller, the properties, the traffic car and the anti-roll bar all share
// it, and the collider, body and wheel parts must exist before ChangeCarTrafficToPlayer is given
// them.
void BuildTrafficCar(GameObject& root, const TrafficTemplateSpec& spec, const GamePlayData& data) {
    const Vector3 size = spec.size;
    root.SetTag(kTrafficTag);
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetMass(spec.mass);
    Transform* t = root.transform();

    // The traffic form: one box and a light body; the drivable form: the driver's box,
    // the full body and the wheels.
    GameObject* trafficCol = Child("TrafficCarCol", t);
    trafficCol->SetTag(kTrafficTag);
    Box(*trafficCol, size);
    GameObject* vehicleCol = Child("VehicleCarCol", t);
    vehicleCol->SetTag(game::GameConstant::Tag_Player);
    Box(*vehicleCol, size);
    vehicleCol->SetActive(false);
    // Only the drivable form is the player's: a car passing a portal in traffic offers nothing.
    vehicleCol->AddComponent<game::LevelTriggerCaller>();
    GameObject* trafficBody = Child("TrafficAiBody", t);
    trafficBody->AddComponent<engine::MeshRenderer>();
    GameObject* vehicleBody = Child("VehicleCarBody", t);
    vehicleBody->AddComponent<engine::MeshRenderer>();
    vehicleBody->SetActive(false);

    CarRig rig;
    // Fuel under the car's own name; the model's name keys health.
    rig.vehicleName = game::NameOf(spec.carId);
    // Wheel positions are derived from the box, set in a little from its sides and ends: a car 2
    // wide and 4.5 long gets a half track of 0.9 and a half base of 1.5.
    rig.halfTrack = size.x / 2 - 0.1f;
    rig.halfBase = size.z / 2 - 0.75f;
    packages::CarController* controller = AddCarController(root, *rb, rig);
    GameObject* wheels = Child("VehicleCarWheel", t);
    // Gathers the controller's wheels under one object, so that a single switch shows or hides
    // them with the drivable form. Passing true keeps their world positions while the parent
    // changes.
    for (packages::CarWheel* wheel : {controller->frontLeftWheel.get(), controller->frontRightWheel.get(),
                                      controller->rearLeftWheel.get(), controller->rearRightWheel.get()})
        if (wheel) wheel->transform()->SetParent(wheels->transform(), true);
    wheels->SetActive(false);
    // The camera is linked just when the hub already has one as the car is built; otherwise
    // chaseCamera is not set here. The step relies on the root having a CarCameraConfig by now.
    if (game::GameManager* hub = game::GameManager::Instance; hub && hub->VehicleCamera)
        root.GetComponent<packages::CarCameraConfig>()->chaseCamera =
            hub->VehicleCamera->GetComponent<packages::ChaseCamera>();

    // Both points are on the car's left. For a car 2 wide, the exit is 3.5 from the middle and the
    // handle's centre 1.5.
    GameObject* exitPoint = Child("TpsPosition", t, {-(size.x / 2 + 2.5f), 0, 0});
    GameObject* handle = Child("Carhandle", t, {-(size.x / 2 + 0.5f), 0, 0});
    handle->SetTag("Carhandle");
    // Clear of the road: a handle touching the ground would be a trigger pair of every car
    // with it, solved at every step.
    auto* handleBox = Box(*handle, {1.5f, 2, 3});
    // Replaces the centre that Box chose: a height of 2 centred at 1.25 leaves the underside 0.25
    // above the car's origin instead of level with it.
    handleBox->SetCenter({0, 1.25f, 0});
    handleBox->SetIsTrigger(true);

    GameObject* driver = BuildDriverRig(t, size, data);

    root.AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* forms = root.AddComponent<game::ChangeCarTrafficToPlayer>();
    forms->TrafficCarCol = trafficCol;
    forms->VehicleCarCol = vehicleCol;
    forms->VehicleCarWheel = wheels;
    forms->TrafficAiBody = trafficBody;
    forms->VehicleCarBody = vehicleBody;
    forms->Horn = engine::AudioClip::Create("Horn", 0.8f);
    forms->EngeinSound = engine::AudioClip::Create("TrafficEngine", 3);

    auto* properties = root.AddComponent<game::VehicleProperties>();
    properties->TpsPosition = exitPoint->transform();
    properties->Rb = rb;
    properties->CurrentcarName = spec.carName;
    properties->TrafficVehicle = true;
    properties->IsDriver = true;
    properties->Driver = driver;
    // Just the ground layer's bit: for layer 8 this is 1 << 8, or 256. The traffic AI below gets
    // the opposite mask.
    properties->LayerMask = engine::LayerMask(1 << data.groundLayer);
    // Driven only once taken over; the hub switches it on then.
    properties->SetEnabled(false);
    DressPlayerCar(root);

    auto* id = root.AddComponent<game::PlayerId>();
    id->CarIdByName = spec.carId;
    id->TrafficCar = true;

    auto* car = root.AddComponent<packages::TrafficCar>();
    car->speed = spec.speed;
    car->body = rb;
    car->settleOnLane = true;
    auto* ai = root.AddComponent<packages::TrafficAI>();
    // All layers but the ground, so the road surface does not count as something in the way.
    ai->layerMask = ~(1 << data.groundLayer);
    // A city's worth of cars looks ahead in turns; a tenth of a second at city speeds.
    ai->senseInterval = 4;
    // Held up on the road, it sounds its horn.
    engine::Ref<game::ChangeCarTrafficToPlayer> horn = forms;
    // The listener holds a Ref and tests it at each call, so it does nothing once the component is
    // gone.
    ai->onBlocked.AddListener([horn] {
        if (game::ChangeCarTrafficToPlayer* car = horn.get()) car->playHorn();
    });
    root.AddComponent<packages::TrafficAntiRollBar>()->body = rb;

    auto* damage = root.AddComponent<packages::DamageHandler>();
    damage->destroyObject = true;
}

// Builds the tank as an ordinary garage vehicle and then changes it. BuildGarageVehicle has to
// come first, because the properties, id and controller used afterwards are fetched from the tank
// and not added here.
void BuildTank(GameObject& allCars, const TrafficData& traffic, const GamePlayData& data,
               const engine::MaterialPtr& coneMaterial) {
    // Works on a copy, because the tank's size and mass go in through the same fields as the
    // garage vehicles' and the caller's data must keep its own.
    GamePlayData tankData = data;
    tankData.vehicleSize = traffic.tankSize;
    tankData.vehicleMass = traffic.tankMass;
    GarageVehicleSpec spec;
    spec.carId = game::CarIdByName::Tank;
    spec.carName = game::CarNames::Tank;
    spec.parking = traffic.tank;
    GameObject* tank = GameObject::Create("Tank", allCars.transform());
    tank->transform()->SetPositionAndRotation(traffic.tank.position, traffic.tank.rotation());
    BuildGarageVehicle(*tank, spec, tankData, coneMaterial);
    const Vector3 size = traffic.tankSize;
    Transform* t = tank->transform();

    auto* properties = tank->GetComponent<game::VehicleProperties>();
    properties->IsTank = true;
    properties->IsOnInterSitail = false;
    auto* id = tank->GetComponent<game::PlayerId>();
    id->FirstView = false;
    id->City = true;

    GameObject* turret = Child("Turret", t, {0, size.y, 0});
    GameObject* launcher = Child("Launcher", turret->transform(), {0, 0.3f, size.z / 2});
    auto* weapon = launcher->AddComponent<packages::WeaponLauncher>();
    // The launcher and the ItsTank component both start disabled. The launcher can be reached
    // through the properties, for whoever switches it on.
    weapon->SetEnabled(false);
    properties->_WeaponLauncher = weapon;

    auto* tracks = tank->AddComponent<game::ItsTank>();
    tracks->carController = tank->GetComponent<packages::CarController>();
    // The sign gives the side: -1 puts the left track at negative x, 1 the right one at positive
    // x, each 0.3 in from the edge.
    for (float side : {-1.f, 1.f}) {
        GameObject* track = Child(side < 0 ? "TrackLeft" : "TrackRight", t, {side * (size.x / 2 - 0.3f), 0.4f, 0});
        auto* renderer = track->AddComponent<engine::MeshRenderer>();
        // Each track has a material of its own, named after it, so the two sides can be changed
        // separately.
        renderer->SetSharedMaterial(engine::Material::Create(track->name(), "Standard"));
        tracks->ChangeMaterialRenderers.push_back(renderer);
        for (int i = 0; i < traffic.tankRoadWheels; ++i) {
            // Spreads the wheels evenly between points 0.6 in from each end: five wheels on a
            // length of 7 sit at -2.9, -1.45, 0, 1.45 and 2.9. The max keeps a single wheel from
            // dividing by zero; it then sits at the rear point.
            const float z = -size.z / 2 + 0.6f + (size.z - 1.2f) * static_cast<float>(i) /
                                                    static_cast<float>(std::max(traffic.tankRoadWheels - 1, 1));
            tracks->AllTires.push_back(
                Child("RoadWheel_" + std::to_string(i), track->transform(), {0, 0, z})->transform());
        }
    }
    tracks->SetEnabled(false);
}

}  // namespace

// All or nothing: a missing required key, a value of the wrong type or an unknown enum name
// throws, and the catch logs it with the origin and returns nullopt. The pool, spawn, roads,
// templates, tank and camberZone sections are required, though many values inside them may be left
// out and then keep the defaults of TrafficData.
std::optional<TrafficData> ParseTrafficData(std::string_view text, std::string_view origin) {
    try {
        const json j = json::parse(text);
        TrafficData d;
        const json& pool = j.at("pool");
        d.poolSize = pool.value("size", d.poolSize);
        d.seed = pool.value("seed", d.seed);
        const json& spawn = j.at("spawn");
        d.spawnRadius = spawn.value("radius", d.spawnRadius);
        d.minSpawnDistance = spawn.value("minDistance", d.minSpawnDistance);
        d.hiddenDistance = spawn.value("hiddenDistance", d.hiddenDistance);
        d.viewHalfAngle = spawn.value("viewHalfAngle", d.viewHalfAngle);
        d.recycleDistance = spawn.value("recycleDistance", d.recycleDistance);
        d.spacing = spawn.value("spacing", d.spacing);
        d.joinDistance = spawn.value("joinDistance", d.joinDistance);
        d.laneOffset = j.value("laneOffset", d.laneOffset);
        for (const json& r : j.at("roads")) {
            TrafficRoadSpec road;
            road.name = r.at("name").get<std::string>();
            road.closed = r.value("closed", false);
            road.corner = r.value("corner", 0.f);
            for (const json& p : r.at("points")) road.points.push_back(ReadGroundPoint(p));
            d.roads.push_back(std::move(road));
        }
        // The dead end and the markers may be absent, which leaves their lists empty. PlaceTraffic
        // makes no dead-end lane from fewer than two points.
        if (j.contains("deadEnd"))
            for (const json& p : j.at("deadEnd").at("points")) d.deadEnd.push_back(ReadGroundPoint(p));
        if (j.contains("markers"))
            for (const json& m : j.at("markers"))
                d.markers.emplace_back(m.at("name").get<std::string>(), ReadVector(m.at("position")));
        for (const json& c : j.at("templates")) {
            TrafficTemplateSpec spec;
            spec.carName = ReadEnum<game::CarNames>(c.at("carName"));
            spec.carId = ReadEnum<game::CarIdByName>(c.at("carId"));
            spec.size = ReadVector(c.at("size"));
            spec.mass = c.value("mass", spec.mass);
            spec.speed = c.value("speed", spec.speed);
            d.templates.push_back(spec);
        }
        const json& tank = j.at("tank");
        d.tank.position = ReadVector(tank.at("position"));
        d.tank.yaw = tank.value("yaw", 0.f);
        d.tankSize = ReadVector(tank.at("size"));
        d.tankMass = tank.value("mass", d.tankMass);
        d.tankRoadWheels = tank.value("roadWheels", d.tankRoadWheels);
        const json& zone = j.at("camberZone");
        d.camberZone.position = ReadVector(zone.at("position"));
        d.camberZoneSize = ReadVector(zone.at("size"));
        return d;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(origin) + ": " + e.what());
        return std::nullopt;
    }
}

// Returns the forward lane first, then the one coming back. The second is the centre line reversed
// and also moved to its own right, which puts it on the other side: a road from z = 0 to 100 at x
// = 0 with an offset of 3 gives a lane at x = 3 going up and one at x = -3 going down. Corners are
// cut before the offset, so both lanes follow the same shape.
std::vector<std::vector<Vector3>> LanesOf(const TrafficRoadSpec& road, float offset) {
    const std::vector<Vector3> centre = CutCorners(road);
    std::vector<Vector3> back(centre.rbegin(), centre.rend());
    return {OffsetLine(centre, road.closed, offset), OffsetLine(back, road.closed, offset)};
}

void RegisterTrafficTemplates(engine::Engine& engine, const GamePlayData& data) {
    auto text = EmbeddedFile(kTrafficDataFile);
    auto traffic = text ? ParseTrafficData(*text, kTrafficDataFile) : std::nullopt;
    if (!traffic) return;
    // The builders run later, when the caller's data may be gone, so they share one copy of it and
    // each holds its own spec.
    auto shared = std::make_shared<const GamePlayData>(data);
    for (const TrafficTemplateSpec& spec : traffic->templates)
        engine.RegisterTemplate(game::NameOf(spec.carName),
                                [shared, spec](GameObject& root) { BuildTrafficCar(root, spec, *shared); });
}

// Reads the file again for itself and places its contents in the current engine.
// manager.TrafficSpawn has to be set before the call, since the spawner takes it over as its
// centre here.
void PlaceTraffic(game::GameManager& manager, GameObject& allCars, const GamePlayData& data,
                  const engine::MaterialPtr& coneMaterial) {
    auto text = EmbeddedFile(kTrafficDataFile);
    auto traffic = text ? ParseTrafficData(*text, kTrafficDataFile) : std::nullopt;
    if (!traffic) return;
    engine::Engine& engine = engine::Engine::current();
    // Testing the first template is enough to stand for the rest, as RegisterTrafficTemplates
    // registers the whole list in one go.
    if (!traffic->templates.empty() && !engine.HasTemplate(game::NameOf(traffic->templates.front().carName)))
        RegisterTrafficTemplates(engine, data);

    GameObject* roads = GameObject::Create("TrafficRoads");
    std::vector<engine::Ref<packages::Spline>> lanes;
    for (const TrafficRoadSpec& road : traffic->roads) {
        // Index 0 is the forward lane and 1 the one back, which decides the name suffix: a road
        // called "Main" gives "Main_Lane" and "Main_LaneBack".
        const auto both = LanesOf(road, traffic->laneOffset);
        for (std::size_t i = 0; i < both.size(); ++i)
            lanes.push_back(Lane(road.name + (i == 0 ? "_Lane" : "_LaneBack"), roads->transform(), both[i], road.closed));
    }
    packages::Spline* deadEnd =
        traffic->deadEnd.size() >= 2 ? Lane("DeadEnd", roads->transform(), traffic->deadEnd, false) : nullptr;
    for (const auto& [name, position] : traffic->markers) Child(name, roads->transform(), position);

    GameObject* rootObject = GameObject::Create("TrafficCars");
    auto* root = rootObject->AddComponent<packages::TrafficCarsParentObject>();
    manager.TrafficCarsParentObject = rootObject->transform();

    GameObject* systemObject = GameObject::Create("TrafficSystem");
    auto* spawner = systemObject->AddComponent<packages::TrafficSpawner>();
    spawner->root = root;
    spawner->center = manager.TrafficSpawn;
    spawner->lanes = lanes;
    spawner->deadEnd = deadEnd;
    // These names must match the ones used in RegisterTrafficTemplates, as they are the spawner's
    // only link to the car builders.
    for (const TrafficTemplateSpec& spec : traffic->templates) spawner->templates.push_back(game::NameOf(spec.carName));
    spawner->poolSize = traffic->poolSize;
    spawner->seed = traffic->seed;
    spawner->spawnRadius = traffic->spawnRadius;
    spawner->minSpawnDistance = traffic->minSpawnDistance;
    spawner->hiddenDistance = traffic->hiddenDistance;
    spawner->viewHalfAngle = traffic->viewHalfAngle;
    spawner->recycleDistance = traffic->recycleDistance;
    spawner->spacing = traffic->spacing;
    spawner->joinDistance = traffic->joinDistance;
    // The same mask as each car's AI: everything but the ground.
    spawner->obstacleLayers = ~(1 << data.groundLayer);

    BuildTank(allCars, *traffic, data, coneMaterial);

    // Without a parent the position is in world space. It marks the underside of the zone, since
    // Box raises the centre by half the height.
    GameObject* zone = Child("CamberZone", nullptr, traffic->camberZone.position);
    Box(*zone, traffic->camberZoneSize)->SetIsTrigger(true);
    zone->AddComponent<game::ForMakeIngCarChange>();
}

}  // namespace content
