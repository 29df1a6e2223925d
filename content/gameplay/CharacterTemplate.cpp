/*
 * Assembles a walking character on the given root: body and capsule, camera rig, controller, then
 * the parts that tie it to the HUD and the companion. The rig comes before the controller, which
 * takes its transform, and TpsTriger comes after both because it links them with the phone model.
 * Sizes and speeds come from the gameplay data, while the HUD objects are shared links that this
 * code neither makes nor owns.
 */
#include "content/gameplay/CharacterTemplate.h"

#include "content/companion/CompanionContent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/companion/PlayerThrow.h"
#include "game/missions/LevelTriggerCaller.h"
#include "game/gameplay/MobileManger.h"
#include "game/gameplay/TpsTriger.h"
#include "game/progress/GameConstant.h"
#include "game/progress/PlayerId.h"
#include "packages/tps/Health.h"
#include "packages/tps/ThirdPersonCamera.h"
#include "packages/tps/ThirdPersonController.h"

namespace content {

using engine::GameObject;

void BuildCharacter(GameObject& root, int characterId, const CharacterSpec& spec,
                    const GamePlayData& data, const HudLinks& hud) {
    root.SetTag(std::string(game::GameConstant::Tag_Player));

    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(data.characterMass);
    // With rotation left free, contacts could tip the capsule over.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(data.capsuleRadius);
    capsule->SetHeight(data.capsuleHeight);
    // Raised by half its height, the capsule stands on the root's origin: a height of 1.8 gives a
    // centre at 0.9 and a span from 0 to 1.8.
    capsule->SetCenter({0, data.capsuleHeight / 2, 0});

    GameObject* rigObject = GameObject::Create("CameraRig", root.transform());
    auto* rig = rigObject->AddComponent<packages::ThirdPersonCamera>();
    rig->target = root.transform();
    GameObject* cameraObject = GameObject::Create("Camera", rigObject->transform());
    // The starting offset is taken from the rig's own height and distance, so the two agree from
    // the start.
    cameraObject->transform()->SetLocalPosition({0, rig->height, -rig->distance});
    rig->camera = cameraObject->AddComponent<engine::Camera>();

    auto* controller = root.AddComponent<packages::ThirdPersonController>();
    controller->walkSpeed = data.walkSpeed;
    controller->runSpeed = data.runSpeed;
    controller->joystick = hud.joystick;
    controller->cameraTransform = rigObject->transform();
    root.AddComponent<packages::Health>();

    GameObject* phone = GameObject::Create("PhoneModel", root.transform());
    phone->transform()->SetLocalPosition({0.3f, 1.3f, 0.3f});
    phone->SetActive(false);

    auto* triger = root.AddComponent<game::TpsTriger>();
    triger->Controller = controller;
    triger->TpsCamera = rig;
    triger->phone = phone;
    triger->Uiphone = hud.phoneScreen;
    // The phone screen may be null; Manger then keeps its initial value.
    if (hud.phoneScreen) triger->Manger = hud.phoneScreen->GetComponent<game::MobileManger>();
    triger->TPSControls = hud.tpsControls;
    triger->ZiplineBtn = hud.ziplineBtn;
    triger->DogBtn = hud.dogBtn;

    GameObject* throwPoint = GameObject::Create("ThrowPoint", root.transform());
    throwPoint->transform()->SetLocalPosition({0.3f, 1.5f, 0.5f});
    GameObject* birdPoint = GameObject::Create("BirdPoint", root.transform());
    birdPoint->transform()->SetLocalPosition({0, 1.7f, 0});
    // Mission portals and zones answer the walking character through this.
    root.AddComponent<game::LevelTriggerCaller>();
    auto* thrower = root.AddComponent<game::PlayerThrow>();
    thrower->throwPoint = throwPoint->transform();
    thrower->Birdpoint = birdPoint->transform();
    thrower->PlayerNum = characterId;
    // These are the names RegisterCompanionTemplates registers, in species order, so a species id
    // picks the matching item.
    thrower->fetchItemTemplates = FetchItemTemplates();
    AddCharacterAnimator(root);

    root.AddComponent<game::PlayerId>()->CarIdByName = spec.carId;
}

}  // namespace content
