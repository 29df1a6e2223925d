#include "content/gameplay/VehicleTemplate.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/progress/GameConstant.h"
#include "game/progress/PlayerId.h"
#include "game/vehicles/CarShadow.h"
#include "game/vehicles/VehicleProperties.h"

namespace content {

using engine::GameObject;

void BuildGarageVehicle(GameObject& root, const GarageVehicleSpec& spec, const GamePlayData& data,
                        const engine::MaterialPtr& coneMaterial) {
    const engine::Vector3 size = data.vehicleSize;
    root.SetTag("Vehicle");
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(data.vehicleMass);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y / 2, 0});

    GameObject* cone = GameObject::Create("ConeEffect", root.transform());
    GameObject* ring = GameObject::Create("Ring", cone->transform());
    ring->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(coneMaterial);

    // The driver's seat: checkpoints and mission finishes know a driven car by this body.
    GameObject* driver = GameObject::Create("DriverBody", root.transform());
    driver->SetTag(game::GameConstant::Tag_Player);
    driver->transform()->SetLocalPosition({0, 0.2f, 0});
    auto* seat = driver->AddComponent<engine::BoxCollider>();
    seat->SetSize({1, 1, 1});
    seat->SetIsTrigger(true);  // a marker only: it must not change how the car handles

    GameObject* exitPoint = GameObject::Create("TpsPosition", root.transform());
    exitPoint->transform()->SetLocalPosition({-(size.x / 2 + 1), 0, 0});

    GameObject* shadowPlane = GameObject::Create("Shadow", root.transform());
    shadowPlane->transform()->SetLocalPosition({0, 0.06f, 0});
    shadowPlane->SetActive(false);

    auto* properties = root.AddComponent<game::VehicleProperties>();
    properties->TpsPosition = exitPoint->transform();
    properties->ConeEffect = cone;
    properties->Rb = body;
    properties->CurrentcarName = spec.carName;
    properties->IsOnInterSitail = true;

    auto* shadow = root.AddComponent<game::CarShadow>();
    shadow->ombrePlane = shadowPlane->transform();
    shadow->MySize = {size.x * 1.2f, 1, size.z * 1.1f};
    shadow->isuse = true;

    auto* id = root.AddComponent<game::PlayerId>();
    id->CarIdByName = spec.carId;
    id->FirstView = true;
}

}  // namespace content
