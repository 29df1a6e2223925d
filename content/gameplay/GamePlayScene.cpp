/*
 * Assembles the gameplay scene out of one GamePlayData record. RegisterGamePlay loads the record
 * once and hands it to a scene callback, and BuildGamePlayScene then creates the root objects and
 * fills the fields of GameManager, MissionManger and LevelManager with pointers to them. Order
 * matters: the HUD comes before the characters that take its links, the garage vehicles before the
 * missions, and the driving camera after the vehicles whose settings must point at it. Character
 * ids and garage indexes are positions in the data's vectors, so the lists built here keep that
 * order.
 */
#include "content/gameplay/GamePlayScene.h"

#include <memory>
#include <string>

#include "content/cameras/CullingContent.h"
#include "content/companion/CompanionContent.h"
#include "content/gameplay/CharacterTemplate.h"
#include "content/analytics/ScreenContent.h"
#include "content/gameplay/HudTemplate.h"
#include "content/gameplay/PlayButtons.h"
#include "content/missions/ResultPanels.h"
#include "content/ads/AdsContent.h"
#include "content/gameplay/SoundContent.h"
#include "content/gameplay/VehicleTemplate.h"
#include "content/gameplay/WorldVehicles.h"
#include "content/levels/LevelContent.h"
#include "content/missions/MissionContent.h"
#include "content/motorbike/MotorbikeContent.h"
#include "content/traffic/TrafficContent.h"
#include "content/phone/WorldActivitiesContent.h"
#include "content/vehicles/VehicleAccessoryContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/companion/AnimalController.h"
#include "game/companion/chagetag.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/MissionManger.h"
#include "game/motorbike/CameraController.h"
#include "game/progress/PlayerId.h"
#include "game/vehicles/BikeProperties.h"
#include "game/shared/EnumNames.h"
#include "packages/car/CarCameraConfig.h"
#include "packages/chasecam/ChaseCamera.h"
#include "packages/hudnav/HudNavigationSystem.h"
#include "packages/minimap/MinimapSystem.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;

// Creates an object under `parent` and then applies the pose, so the pose is set with the parent
// already attached. A null parent gives a root object, which is how the companion is made.
GameObject* Point(const std::string& name, Transform* parent, const Pose& pose) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPositionAndRotation(pose.position, pose.rotation());
    return go;
}

// The box is centred on groundCenter, so its top lies half its height above that. With the default
// data, centre y -0.5 and height 1 put the surface at y = 0.
void BuildGround(const GamePlayData& data) {
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(data.groundLayer);
    ground->transform()->SetPosition(data.groundCenter);
    ground->AddComponent<engine::BoxCollider>()->SetSize(data.groundSize);
}

// Places a mannequin at its own pose and hangs the switch trigger on a child. The tag carries
// `characterId`, which must be the index of the matching entry in LevelManager's Characters.
GameObject* BuildMannequin(const std::string& name, Transform* parent, const Pose& pose,
                           const GamePlayData& data, int characterId) {
    GameObject* mannequin = Point(name, parent, pose);
    // Standing at it offers the switch to its character.
    GameObject* offer = GameObject::Create("SwitchTrigger", mannequin->transform());
    auto* tag = offer->AddComponent<game::chagetag>();
    tag->Tag = "CharacterSwitch";
    tag->IsUseForTPS = true;
    tag->playerId = characterId;
    auto* zone = offer->AddComponent<engine::CapsuleCollider>();
    zone->SetIsTrigger(true);
    zone->SetRadius(1.5f);
    zone->SetHeight(data.capsuleHeight);
    // Raises the capsule by half its height so that it starts at the mannequin's feet: with a
    // height of 1.8 the centre is at 0.9 and the zone reaches from 0 to 1.8.
    zone->SetCenter({0, data.capsuleHeight / 2, 0});
    return mannequin;
}

}  // namespace

// The parked motorbikes along the city road, each with what the hub switches when the
// player mounts and dismounts, and ahead of them the ramp and the wall to ride into.
void PlaceCityBikes(GameObject& allCars) {
    MotorbikePlacementOptions options;
    options.withTrack = false;
    const MotorbikeScene placed = PlaceMotorbikes(options);
    // This has to run before the loop below moves the bikes, because the shift is measured from
    // where the first bike was originally placed.
    if (!placed.bikes.empty() && placed.bikes.front()) {
        // The ramp and the wall keep their places relative to the first bike.
        const engine::Vector3 from = placed.bikes.front()->transform()->position();
        // Only x and z change, so the ramp and the wall keep their height. If the first bike stood
        // at x = 3 and kBikesX were 100, both would move by 97 along x.
        const engine::Vector3 shift{worldpos::kBikesX - from.x, 0, worldpos::kBikesZ - from.z};
        for (GameObject* extra : {placed.ramp.get(), placed.wall.get()})
            if (extra) extra->transform()->SetPosition(extra->transform()->position() + shift);
    }
    // The row starts at kBikesX and grows by kBikesSpacing for each bike placed. An empty ref is
    // skipped before the step, so it leaves no gap in the row.
    float x = worldpos::kBikesX;
    for (const auto& ref : placed.bikes) {
        game::Velomark::VelomarkBikeController* bike = ref.get();
        if (!bike) continue;
        GameObject* go = bike->gameObject();
        engine::Transform* t = go->transform();
        // The bike's own y is kept, since the placement has already given it a height.
        t->SetPosition({x, t->position().y, worldpos::kBikesZ});
        t->SetParent(allCars.transform());
        x += worldpos::kBikesSpacing;
        auto* properties = go->AddComponent<game::BikeProperties>();
        if (auto* camera = bike->bikeReferences.cameraController.get()) properties->CameraAngle = camera->gameObject();
        properties->Biker = bike->Biker;
        properties->FronTyer = bike->FrontWheel;
        properties->BackTyer = bike->BackWheel;
        // Looks a part up by name under the bike and gives null when there is none, so a bike
        // without that part leaves the property empty.
        auto child = [t](const char* name) -> GameObject* {
            engine::Transform* c = t->Find(name);
            return c ? c->gameObject() : nullptr;
        };
        properties->ConEffect = child("ConEffect");
        if (GameObject* exit = child("BikePos")) properties->bikePos = exit->transform();
        properties->Audios = child("Audios");
        properties->TpsTrigger = child("TpsTrigger");
        // An id the bike already carries is kept. Otherwise one is added and the controller's name
        // decides between the two bike ids, with the second as the fallback for any name that does
        // not match.
        auto* id = go->GetComponent<game::PlayerId>();
        if (!id) {
            id = go->AddComponent<game::PlayerId>();
            id->CarIdByName = bike->name().find("HayaBusa") != std::string::npos ? game::CarIdByName::Bike_HayaBusa
                                                                                 : game::CarIdByName::Bike_Super_Duke_R;
        }
        // Parked in the city, so riding one reports the city place.
        id->City = true;
    }
}

// Must run while the scene is being loaded, with data that has already been parsed. Several steps
// below only read what earlier ones stored in `manager`, `missions` or the HUD, so moving a step
// can leave it with null links.
void BuildGamePlayScene(const GamePlayData& data) {
    BuildAdsObject();
    BuildGround(data);

    GameObject::Create("AnalyticsManager")->AddComponent<game::AnalyticsManager>();
    // Removes itself when an earlier scene already made the run's sound manager.
    BuildSoundManager();

    GameObject* managerObject = GameObject::Create("GameManager");
    auto* manager = managerObject->AddComponent<game::GameManager>();
    // Pushed in data order, because the saved phone choice is an index into this list.
    for (const GarageVehicleSpec& spec : data.phoneVehicles) manager->ForMobileCar.push_back(PhoneVehicleTemplate(spec));

    GameObject* missionObject = GameObject::Create("MissionManger");
    auto* missions = missionObject->AddComponent<game::MissionManger>();

    GameObject* spawnPoints = GameObject::Create("SpawnPoints");
    missions->PlayerPosition =
        Point("PlayerSpawn", spawnPoints->transform(), data.playerSpawn)->transform();
    missions->CarPosition = Point("CarSpawn", spawnPoints->transform(), data.carSpawn)->transform();
    manager->DefaultCarPositionInTps =
        Point("OwnCarPoint", spawnPoints->transform(), data.ownCarPoint)->transform();

    GameObject* respawnRoot = GameObject::Create("RespawnPoints");
    std::vector<engine::Ref<Transform>> respawnPoints;
    for (std::size_t i = 0; i < data.respawnPoints.size(); ++i)
        respawnPoints.push_back(
            Point("Point_" + std::to_string(i), respawnRoot->transform(), data.respawnPoints[i])
                ->transform());

    GameObject* hud = GameObject::Create(kHudTemplate);
    BuildHud(*hud);
    ReportGamePlayScreens(*hud);
    BuildResultPanels(*hud);
    // Taken after BuildHud has made the objects it looks up, and before the character loop, which
    // passes the same links to every character.
    const HudLinks links = LinksOf(*hud);
    manager->hud = hud->GetComponentInChildren<packages::HudNavigationSystem>(true);
    manager->MapCanvasController = hud->GetComponentInChildren<packages::MinimapSystem>(true);

    GameObject* characterRoot = GameObject::Create("Characters");
    GameObject* mannequinRoot = GameObject::Create("Mannequins");
    std::vector<engine::Ref<GameObject>> characters;
    std::vector<engine::Ref<GameObject>> mannequins;
    // The loop index is the character id. One character and one mannequin are added per pass, so
    // the two lists stay parallel and the same id fits both.
    for (std::size_t id = 0; id < data.characters.size(); ++id) {
        const CharacterSpec& spec = data.characters[id];
        GameObject* character = Point(spec.name, characterRoot->transform(), data.characterStart);
        BuildCharacter(*character, static_cast<int>(id), spec, data, links);
        // All characters share one start pose, so at most one may be active. A defaultCharacter
        // outside the list leaves them all hidden.
        character->SetActive(static_cast<int>(id) == data.defaultCharacter);
        characters.push_back(character);
        mannequins.push_back(BuildMannequin(spec.name + "_Mannequin", mannequinRoot->transform(),
                                            spec.mannequin, data, static_cast<int>(id)));
    }

    // One material is shared by the garage, the world vehicles, the traffic and LevelManager, so a
    // change made through it shows on all of them.
    const engine::MaterialPtr carEffect =
        engine::Material::Create("CarEffect", "Unlit/Transparent");
    GameObject* allCars = GameObject::Create("AllCars");
    manager->AllCars = allCars;
    std::vector<engine::Ref<GameObject>> garage;
    for (const GarageVehicleSpec& spec : data.garage) {
        GameObject* vehicle = Point(game::NameOf(spec.carId), allCars->transform(), spec.parking);
        BuildGarageVehicle(*vehicle, spec, data, carEffect);
        // Hidden only after it is built. The garage list keeps the data's order, which
        // editorSelectedVehicle indexes further down.
        vehicle->SetActive(false);
        garage.push_back(vehicle);
    }

    engine::Transform* bikeCamera = BuildBikeCamera();
    bikeCamera->gameObject()->SetActive(false);
    manager->BikeCam = bikeCamera;
    BuildWorldVehicles(*manager, *allCars, carEffect);
    PlaceTraffic(*manager, *allCars, data, carEffect);
    PlaceCityBikes(*allCars);
    // Takes the finished garage list, so it has to follow the garage loop.
    PlaceMissions(*missions, *manager, garage);
    BuildVehicleButtons(*hud, *manager);
    PlaceVehicleAccessories(*manager, *hud);

    GameObject* companion = Point("Companion", nullptr, data.characterStart);
    BuildCompanion(*companion);
    manager->AnimalPerant = companion;

    GameObject* freeMode = GameObject::Create("FreeMode");
    freeMode->SetActive(false);

    GameObject* lineObject = GameObject::Create("MissionLine");
    auto* line = lineObject->AddComponent<engine::LineRenderer>();

    GameObject* vehicleRig = GameObject::Create("VehicleCameraRig");
    GameObject::Create("Camera", vehicleRig->transform())->AddComponent<engine::Camera>();
    // Made after the vehicles, so that the loop below finds their camera settings and can point
    // them at this chase camera. Settings created after that loop would not be linked.
    auto* chase = vehicleRig->AddComponent<packages::ChaseCamera>();
    vehicleRig->SetActive(false);
    manager->VehicleCamera = vehicleRig->transform();
    // The helicopter has a chase camera of its own; the cars' and the boat's settings
    // belong to this one.
    for (packages::CarCameraConfig* config : engine::FindObjectsOfType<packages::CarCameraConfig>(true))
        config->chaseCamera = chase;

    GameObject* levelObject = GameObject::Create("LevelManager");
    auto* level = levelObject->AddComponent<game::LevelManager>();
    level->Players = garage;
    level->Characters = characters;
    level->All_Clonecharacters = mannequins;
    level->currentMissionManger = missions;
    level->positions = respawnPoints;
    level->FreeMode = freeMode;
    level->line = line;
    level->vehicleCamera = vehicleRig->transform();
    level->AnimalParentObject = companion;
    level->CarEffect = carEffect;
    level->multiplaxer = data.carEffectScroll;
    // The navigation object is found by path in the HUD, and canvashud is left unset if the path
    // does not resolve.
    if (engine::Transform* navigation = hud->transform()->Find(hudpath::HudNavigation))
        level->canvashud = navigation->gameObject();
    if (links.tpsControls) level->TpsControls = links.tpsControls->GetComponent<engine::Canvas>();
    level->ZipLineBtn = links.ziplineBtn;
    // The index is checked before use: with three characters, 0 to 2 pass, while -1 or 3 leaves
    // the player, its number and both cameras unset.
    if (data.defaultCharacter >= 0 && data.defaultCharacter < static_cast<int>(characters.size())) {
        GameObject* standIn = characters[static_cast<std::size_t>(data.defaultCharacter)];
        level->TpsPlayer = standIn;
        level->CurrentChracterNum = data.defaultCharacter;
        // Both fields get the same transform, so the default camera is the one in use at the
        // start. It comes from the child named "CameraRig", and renaming that child would leave
        // both null.
        level->TpsCamera = level->DefultCamera = standIn->transform()->Find("CameraRig");
    }
    PlaceWorldActivities(*hud, *manager, *level);
    if (data.editorSelectedVehicle >= 0 &&
        data.editorSelectedVehicle < static_cast<int>(garage.size()))
        level->SelectedPlayer = garage[static_cast<std::size_t>(data.editorSelectedVehicle)];
    BindPlayButtons(*hud, *manager, *level);
    OfferMissionsToVehicles();
    PlaceLevel(*hud);
    PlaceCulling();
}

// Templates are registered along with the scene, before its callback can run. The data is read
// here and not on each load, so later edits to the file have no effect until this is called again.
void RegisterGamePlay(engine::Engine& engine, const std::string& dataPath) {
    RegisterHudTemplate(engine);
    RegisterMotorbikeTemplates(engine);
    RegisterCompanionTemplates(engine);
    RegisterWreckTemplate(engine);
    std::shared_ptr<const GamePlayData> data;
    // An empty path selects the built-in data. If loading fails, `data` stays null and
    // registration carries on.
    if (auto loaded = dataPath.empty() ? LoadGamePlayData() : LoadGamePlayData(dataPath))
        data = std::make_shared<const GamePlayData>(std::move(*loaded));
    RegisterPhoneVehicles(engine, data);
    // The callback holds its own share of the data, which therefore outlives this function and
    // serves every load of the scene. With null data it builds nothing.
    engine.RegisterScene(kGamePlayScene, kGamePlayBuildIndex, [data] {
        if (data) BuildGamePlayScene(*data);
    });
}

}  // namespace content
