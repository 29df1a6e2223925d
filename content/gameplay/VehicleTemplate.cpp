/*
 * Assembles drivable cars from components and leaves them parked. BuildGarageVehicle lays out the
 * body, handle, exit point and shadow, derives a CarRig from the body's size and hands it to
 * AddCarController, which adds the wheels, chassis and camera settings in a disabled state.
 * RegisterPhoneVehicles wraps the same builder in templates and then overwrites the few fields in
 * which a delivered car differs. The body box has to be sized before AddDriverBody copies it.
 */
#include "content/gameplay/VehicleTemplate.h"
#include "content/vehicles/VehicleAccessoryContent.h"

#include <array>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/GameManager.h"
#include "game/progress/GameConstant.h"
#include "game/progress/PlayerId.h"
#include "game/shared/EnumNames.h"
#include "game/vehicles/CarShadow.h"
#include "game/missions/LevelTriggerCaller.h"
#include "game/vehicles/VehicleProperties.h"
#include "packages/car/CarCameraConfig.h"
#include "packages/car/CarChassis.h"
#include "packages/car/CarWheel.h"
#include "packages/chasecam/ChaseCamera.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

// The rig's positions are relative to the vehicle's pivot, so a vehicle whose pivot is not at road
// level must shift wheelY before calling this. Only the address of `body` is kept, so it must
// outlive the controller.
packages::CarController* AddCarController(GameObject& vehicle, engine::Rigidbody& body, const CarRig& rig) {
    engine::Transform* root = vehicle.transform();
    GameObject* mapMarker = GameObject::Create("MapMarker", root);
    mapMarker->transform()->SetLocalPosition({0, 5, 0});
    auto* controller = vehicle.AddComponent<packages::CarController>();
    controller->vehicleName = rig.vehicleName;
    controller->body = &body;
    controller->minimapMarker = mapMarker;
    controller->useFuelConsumption = rig.useFuel;
    controller->waterMode = rig.waterMode;
    // Front left, front right, rear left, rear right, with +z forward and +x right. The
    // assignments after the loop rely on this order.
    const std::array<Vector3, 4> corners{{{-rig.halfTrack, rig.wheelY, rig.halfBase},
                                          {rig.halfTrack, rig.wheelY, rig.halfBase},
                                          {-rig.halfTrack, rig.wheelY, -rig.halfBase},
                                          {rig.halfTrack, rig.wheelY, -rig.halfBase}}};
    std::array<packages::CarWheel*, 4> wheels{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        GameObject* wheel = GameObject::Create("Wheel", root);
        wheel->transform()->SetLocalPosition(corners[i]);
        // Layer 0 is a valid choice, so only a negative value leaves the wheel's layer alone.
        if (rig.wheelLayer >= 0) wheel->SetLayer(rig.wheelLayer);
        auto* collider = wheel->AddComponent<engine::WheelCollider>();
        collider->radius = rig.radius;
        collider->suspensionDistance = rig.suspension;
        collider->SetEnabled(false);
        // Each child starts hidden, the wheel model included.
        for (const std::string& child : rig.wheelChildren)
            GameObject::Create(child, wheel->transform())->SetActive(false);
        auto* entry = wheel->AddComponent<packages::CarWheel>();
        entry->wheelCollider = collider;
        entry->SetEnabled(false);
        wheels[i] = entry;
    }
    controller->frontLeftWheel = wheels[0];
    controller->frontRightWheel = wheels[1];
    controller->rearLeftWheel = wheels[2];
    controller->rearRightWheel = wheels[3];
    controller->chassis = GameObject::Create("Chassis", root)->AddComponent<packages::CarChassis>();
    controller->chassis->SetEnabled(false);
    // This sits on the vehicle itself, unlike the chassis, so RegisterPhoneVehicles can fetch it
    // from the root.
    controller->cameraConfig = vehicle.AddComponent<packages::CarCameraConfig>();
    controller->cameraConfig->SetEnabled(false);
    // Parked until the player gets in.
    controller->SetEnabled(false);
    return controller;
}

GameObject* AddDriverBody(GameObject& vehicle, const engine::BoxCollider& bodyBox) {
    // Solid, so that enemies feel it as a collision, and the very box of the car's body, so
    // that the body's mass, centre and inertia stay what they were.
    GameObject* driver = GameObject::Create("DriverBody", vehicle.transform());
    driver->SetTag(game::GameConstant::Tag_Player);
    auto* driverBox = driver->AddComponent<engine::BoxCollider>();
    // Size and centre are copied once; a later change to the body's box does not reach this one.
    driverBox->SetSize(bodyBox.size());
    driverBox->SetCenter(bodyBox.center());
    return driver;
}

void BuildGarageVehicle(GameObject& root, const GarageVehicleSpec& spec, const GamePlayData& data,
                        const engine::MaterialPtr& coneMaterial) {
    const Vector3 size = data.vehicleSize;
    root.SetTag("Vehicle");
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(data.vehicleMass);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Raises the box by half its height so that the pivot is at its bottom: a body 1.4 high is
    // centred at 0.7 and spans 0 to 1.4.
    box->SetCenter({0, size.y / 2, 0});

    GameObject* cone = GameObject::Create("ConeEffect", root.transform());
    GameObject* ring = GameObject::Create("Ring", cone->transform());
    ring->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(coneMaterial);

    AddDriverBody(root, *box);

    // Outside the handle, so the player who just got out is not offered the car at once.
    GameObject* exitPoint = GameObject::Create("TpsPosition", root.transform());
    // For a body 2 wide the exit is at x = -3.5. The handle is centred at -1.5 and 1.5 wide, so it
    // ends at -2.25, leaving 1.25 between them.
    exitPoint->transform()->SetLocalPosition({-(size.x / 2 + 2.5f), 0, 0});
    GameObject* handle = GameObject::Create("Carhandle", root.transform());
    handle->SetTag("Carhandle");
    handle->transform()->SetLocalPosition({-(size.x / 2 + 0.5f), 0, 0});
    auto* handleBox = handle->AddComponent<engine::BoxCollider>();
    handleBox->SetSize({1.5f, 2, 3});
    handleBox->SetCenter({0, 1, 0});
    handleBox->SetIsTrigger(true);

    GameObject* shadowPlane = GameObject::Create("Shadow", root.transform());
    shadowPlane->transform()->SetLocalPosition({0, 0.06f, 0});
    shadowPlane->SetActive(false);

    CarRig rig;
    // Fuel is kept per vehicle; the model name keys its health.
    rig.vehicleName = game::NameOf(spec.carId);
    // The wheels sit slightly inside the body: a box 2 wide and 4.5 long gives 0.9 and 1.5, the
    // same as CarRig's defaults. wheelY keeps its default because the pivot is at the bottom.
    rig.halfTrack = size.x / 2 - 0.1f;
    rig.halfBase = size.z / 2 - 0.75f;
    AddCarController(root, *body, rig);

    auto* properties = root.AddComponent<game::VehicleProperties>();
    properties->TpsPosition = exitPoint->transform();
    properties->ConeEffect = cone;
    properties->Rb = body;
    properties->CurrentcarName = spec.carName;
    properties->IsOnInterSitail = true;
    // The pivot is at the bottom of the body, so the ground ray starts at the road.
    properties->LayerMask = engine::LayerMask(1 << data.groundLayer);

    auto* shadow = root.AddComponent<game::CarShadow>();
    shadow->ombrePlane = shadowPlane->transform();
    // The shadow reaches past the body by a fifth in width and a tenth in length: 2 by 4.5 becomes
    // 2.4 by 4.95.
    shadow->MySize = {size.x * 1.2f, 1, size.z * 1.1f};
    shadow->isuse = true;

    auto* id = root.AddComponent<game::PlayerId>();
    id->CarIdByName = spec.carId;
    id->FirstView = true;
    DressPlayerCar(root);
    // Driven into a mission portal, it opens the offer (a phone-delivered copy too).
    root.AddComponent<game::LevelTriggerCaller>();
}

// The name depends on carId alone, so two phone vehicles with the same carId would share one
// template name.
std::string PhoneVehicleTemplate(const GarageVehicleSpec& spec) { return std::string("Mobile_") + game::NameOf(spec.carId); }

void RegisterPhoneVehicles(engine::Engine& engine, std::shared_ptr<const GamePlayData> data) {
    if (!data) return;
    for (const GarageVehicleSpec& spec : data->phoneVehicles) {
        // The builder runs after this loop has ended, so it holds its own copy of `spec` and a
        // share in `data`, which keeps the data alive as long as the template.
        engine.RegisterTemplate(PhoneVehicleTemplate(spec), [data, spec](GameObject& root) {
            BuildGarageVehicle(root, spec, *data, engine::Material::Create("CarEffect", "Unlit/Transparent"));
            auto* id = root.GetComponent<game::PlayerId>();
            // These overwrite what BuildGarageVehicle has just set, so they must come after it.
            id->FirstView = false;
            id->RewardedCar = true;
            root.GetComponent<game::VehicleProperties>()->IsOnInterSitail = false;
            // A delivered car follows the cars' chase camera, not the first one it finds.
            game::GameManager* hub = game::GameManager::Instance;
            // Looked up when the car is created, not at registration. Without a hub or vehicle
            // camera, chaseCamera is left as it was.
            if (hub && hub->VehicleCamera)
                root.GetComponent<packages::CarCameraConfig>()->chaseCamera =
                    hub->VehicleCamera->GetComponent<packages::ChaseCamera>();
        });
    }
}

}  // namespace content
