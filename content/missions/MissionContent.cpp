/*
 * Turns the mission JSON into portals in the world and mission objects under the mission manager.
 * Data flows in two stages: the text is first read and checked in full into plain specs, then
 * Build creates objects from them, so unreadable data leaves the scene untouched. Missions are
 * built inactive with their objectives, triggers and cut-scenes already wired, and wait in the
 * manager's lists. Separate helpers attach the mission trigger component to vehicles and list the
 * shooting missions.
 */
#include "content/missions/MissionContent.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "content/EmbeddedFiles.h"
#include "content/gameplay/PoseJson.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/io/JsonInput.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/missions/CallMissionPassed.h"
#include "game/missions/Checkpoint.h"
#include "game/missions/CheckpointController.h"
#include "game/missions/DestroyAfterDelay.h"
#include "game/missions/ForFail.h"
#include "game/missions/LevelTriggerCaller.h"
#include "game/missions/LookAtTargetSetter.h"
#include "game/missions/MissionActivator.h"
#include "game/missions/MissionProperty.h"
#include "game/missions/MissionTrigger.h"
#include "game/missions/SetTargetOfAi.h"
#include "game/progress/GameConstant.h"
#include "game/shared/EnumNames.h"
#include "game/shared/MissionType.h"
#include "game/vehicles/BikeProperties.h"
#include "game/vehicles/DriverPositionHandler.h"
#include "game/vehicles/HeliTrigger.h"
#include "game/vehicles/VehicleProperties.h"
#include "packages/timeline/LookAtConstraint.h"
#include "packages/timeline/PlayableDirector.h"
#include "packages/tps/Health.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using nlohmann::json;

// A pose from the data with an optional box size. There is no roll: the rotation is built from
// pitch and yaw alone.
struct Placement {
    Vector3 position;
    float yaw = 0;
    float pitch = 0;
    Vector3 size{1, 1, 1};
    engine::Quaternion rotation() const { return engine::Quaternion::Euler(pitch, yaw, 0); }
};

// Where a portal stands and which kind of mission it offers. `zone` gives both the portal's pose
// and the size of its trigger box.
struct PortalSpec {
    std::string name;
    game::MissionType mission = game::MissionType::CheckPoint;
    Placement zone;
    float activeRange = 30;
    float showDistance = 150;
};

// One spec serves the three kinds of mission. The fields down to `car` are common; of the groups
// after it, only the one for the mission's own kind is read from the data, and the others keep
// their defaults.
struct MissionSpec {
    std::string name;
    std::string statement;
    int reward = 0;
    int timeLimit = 180;
    int countdownSeconds = 5;
    bool trafficOff = false;
    bool firstLevel = false;
    // Opening cut-scene length; 0 opens the mission at once.
    double cutSceneSeconds = 0;
    float typingSpeed = 0.05f;
    Placement car;
    // Checkpoint missions.
    Vector3 checkpointSize{10, 5, 2};
    std::vector<Placement> checkpoints;
    // Mega-ramp missions.
    Placement ramp;
    Placement finish;
    Placement failZone;
    double closingCutSceneSeconds = 3;
    // Shooting missions.
    Placement area;
    std::string gangsterTemplate;
    double removeAfterSeconds = 1.5;
    std::vector<Placement> gangsters;
};

// The parsed file. The lists keep the file's order, which becomes the order in the mission
// manager.
struct MissionData {
    int totalMission = 1;
    std::map<game::MissionType, game::bannerdata> banners;
    std::vector<PortalSpec> portals;
    std::vector<MissionSpec> checkPoint;
    std::vector<MissionSpec> megaRamp;
    std::vector<MissionSpec> shooting;
};


// Only the position is required. A placement without a size gets a 1 by 1 by 1 box, which matters
// where the size goes on to a collider.
Placement ReadPlacement(const json& j) {
    Placement p;
    p.position = ReadVector(j.at("position"));
    p.yaw = j.value("yaw", 0.f);
    p.pitch = j.value("pitch", 0.f);
    if (j.contains("size")) p.size = ReadVector(j.at("size"));
    return p;
}

// An unknown name throws, which rejects the whole file and not just the portal that used it.
game::MissionType ReadMissionType(const json& j) {
    const std::string name = j.get<std::string>();
    if (auto value = game::EnumFromName<game::MissionType>(name)) return *value;
    throw std::runtime_error("unknown mission kind '" + name + "'");
}

// Reads what the three kinds share. Name, reward and car are required; the rest falls back to the
// defaults in MissionSpec. The name is read early so that the error below can mention it.
MissionSpec ReadMission(const json& j) {
    MissionSpec m;
    m.name = j.at("name").get<std::string>();
    m.statement = j.value("statement", std::string());
    m.reward = engine::JsonInput::IntOf(j.at("reward"));
    m.timeLimit = j.value("timeLimit", m.timeLimit);
    m.countdownSeconds = j.value("countdownSeconds", m.countdownSeconds);
    m.trafficOff = j.value("trafficOff", false);
    m.firstLevel = j.value("firstLevel", false);
    m.cutSceneSeconds = j.value("cutSceneSeconds", 0.0);
    m.typingSpeed = j.value("typingSpeed", m.typingSpeed);
    m.car = ReadPlacement(j.at("car"));
    if (m.cutSceneSeconds < 0) throw std::runtime_error("mission " + m.name + " has a negative cut-scene");
    return m;
}

// Checks as it reads and throws at the first problem. No game object is created here, so a throw
// halfway through the file has nothing to undo.
MissionData Parse(const json& j) {
    MissionData data;
    data.totalMission = engine::JsonInput::IntOf(j.at("totalMission"));
    for (const auto& [kind, b] : j.at("banners").items()) {
        auto type = game::EnumFromName<game::MissionType>(kind);
        if (!type) throw std::runtime_error("unknown banner kind '" + kind + "'");
        game::bannerdata banner;
        banner.BannerName = b.at("name").get<std::string>();
        banner.icone = b.value("icon", std::string());
        banner.BgSprite = b.value("background", std::string());
        // Three numbers or four: [1, 0.5, 0] gets an alpha of 1, and a fourth number replaces it.
        // Without a color the banner keeps the default of its own type.
        if (b.contains("color")) {
            const json& c = b.at("color");
            banner.triggerColor = engine::Color(c.at(0).get<float>(), c.at(1).get<float>(),
                                                c.at(2).get<float>(), c.size() > 3 ? c.at(3).get<float>() : 1.f);
        }
        // Keyed by mission type, so a type holds one banner however many portals offer it.
        data.banners[*type] = banner;
    }
    for (const json& p : j.at("portals")) {
        PortalSpec portal;
        portal.name = p.at("name").get<std::string>();
        portal.mission = ReadMissionType(p.at("mission"));
        // The pose is read from the portal entry itself, so position, yaw and size stand beside
        // its name and not in a nested object.
        portal.zone = ReadPlacement(p);
        portal.activeRange = p.value("activeRange", portal.activeRange);
        portal.showDistance = p.value("showDistance", portal.showDistance);
        // A zero range would divide the banner animation by zero.
        if (portal.activeRange <= 0) throw std::runtime_error("portal " + portal.name + " has no active range");
        data.portals.push_back(portal);
    }
    // A missing list counts as an empty one, so a file may leave out a kind of mission; the same
    // goes for the two lists below.
    for (const json& c : j.value("checkPointMissions", json::array())) {
        MissionSpec m = ReadMission(c);
        if (c.contains("checkpointSize")) m.checkpointSize = ReadVector(c.at("checkpointSize"));
        for (const json& p : c.at("checkpoints")) m.checkpoints.push_back(ReadPlacement(p));
        // The last checkpoint passes the mission only when each has its objective.
        if (m.checkpoints.empty()) throw std::runtime_error("mission " + m.name + " has no checkpoints");
        data.checkPoint.push_back(m);
    }
    for (const json& r : j.value("megaRampMissions", json::array())) {
        MissionSpec m = ReadMission(r);
        m.ramp = ReadPlacement(r.at("ramp"));
        m.finish = ReadPlacement(r.at("finish"));
        m.failZone = ReadPlacement(r.at("failZone"));
        m.closingCutSceneSeconds = r.value("closingCutSceneSeconds", m.closingCutSceneSeconds);
        data.megaRamp.push_back(m);
    }
    for (const json& g : j.value("shootingMissions", json::array())) {
        MissionSpec m = ReadMission(g);
        m.area = ReadPlacement(g.at("area"));
        m.gangsterTemplate = g.at("gangsterTemplate").get<std::string>();
        m.removeAfterSeconds = g.value("removeAfterSeconds", m.removeAfterSeconds);
        for (const json& p : g.at("gangsters")) m.gangsters.push_back(ReadPlacement(p));
        // Without anyone to kill the mission could only run out of time.
        if (m.gangsters.empty()) throw std::runtime_error("mission " + m.name + " has no gangsters");
        data.shooting.push_back(m);
    }
    return data;
}

// Sets the pose after parenting and not as a local offset, so the positions in the data are world
// positions whatever the parent.
GameObject* Place(const std::string& name, Transform* parent, const Vector3& position,
                  const engine::Quaternion& rotation = engine::Quaternion::identity()) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

GameObject* Place(const std::string& name, Transform* parent, const Placement& p) {
    return Place(name, parent, p.position, p.rotation());
}

// Lifts the box by half its height so that the object's origin marks the floor: a height of 5 puts
// the centre at 2.5 and the box spans 0 to 5.
engine::BoxCollider* Volume(GameObject& go, const Vector3& size, bool trigger) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y / 2, 0});
    box->SetIsTrigger(trigger);
    return box;
}

// Maps a mission type to the trigger's field for its banner. A value outside the listed types
// gives null, which the caller must check.
game::bannerdata* BannerOf(game::MissionTrigger& trigger, game::MissionType type) {
    switch (type) {
        case game::MissionType::MegaRamp: return &trigger.MegaRampData;
        case game::MissionType::Demolish: return &trigger.demolishData;
        case game::MissionType::ColorCube: return &trigger.ColorCubeData;
        case game::MissionType::Racing: return &trigger.RacingData;
        case game::MissionType::CheckPoint: return &trigger.CheckPointData;
        case game::MissionType::PoliceEscape: return &trigger.PoliceEscapeData;
        case game::MissionType::GangstersKill: return &trigger.GangstersKillData;
    }
    return nullptr;
}

// Builds two levels: a holder that stays active, and the zone below it with the trigger, portal
// effect and banner. A portal whose mission has no tag is skipped with a warning, and the other
// portals are still built.
void BuildPortal(const PortalSpec& spec, const MissionData& data, Transform* root) {
    const char* tag = nullptr;
    if (spec.mission == game::MissionType::CheckPoint) tag = game::GameConstant::Tag_CheckPointHunt;
    else if (spec.mission == game::MissionType::MegaRamp) tag = game::GameConstant::Tag_MegaRamp;
    if (!tag) {
        // The player's zone trigger offers only these two kinds.
        engine::Log::Warning("Mission portal " + spec.name + " skipped: no " + game::NameOf(spec.mission) +
                             " missions to offer");
        return;
    }
    GameObject* holder = Place(spec.name, root, spec.zone);
    GameObject* zone = GameObject::Create("Zone", holder->transform());
    // The trigger reads its banner when it wakes, so it is filled in first.
    zone->SetActive(false);
    zone->SetTag(tag);
    Volume(*zone, spec.zone.size, true);
    auto* trigger = zone->AddComponent<game::MissionTrigger>();
    trigger->Mission = spec.mission;
    trigger->POrtalActiveRange = spec.activeRange;
    // The trigger gets the banners of every type in the data, not just the one for its own
    // mission.
    for (const auto& [type, banner] : data.banners)
        if (game::bannerdata* slot = BannerOf(*trigger, type)) *slot = banner;

    GameObject* portal = GameObject::Create("Portal", zone->transform());
    trigger->portal = portal;
    trigger->roundportal = portal->AddComponent<engine::ParticleSystem>();

    GameObject* banner = GameObject::Create("Banner", zone->transform());
    banner->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    trigger->CanvasTransform = banner->AddComponent<engine::RectTransform>();
    trigger->BannerBgImage = GameObject::Create("Background", banner->transform())->AddComponent<engine::Image>();
    trigger->BannerImage = GameObject::Create("Icon", banner->transform())->AddComponent<engine::Image>();
    trigger->BannerNameText = GameObject::Create("Name", banner->transform())->AddComponent<engine::Text>();
    trigger->startPointImage = GameObject::Create("StartPoint", zone->transform())->AddComponent<engine::Image>();
    trigger->LineRender_ = GameObject::Create("Line", zone->transform())->AddComponent<engine::LineRenderer>();

    // Sits on the holder and not on the zone, because a component on the zone would go inactive
    // together with it.
    auto* activator = holder->AddComponent<game::MissionActivator>();
    activator->Mission = zone;
    activator->DistanceToShowMission = spec.showDistance;
    zone->SetActive(true);
}

// The opening shot: a camera beside the start point that follows the mission car while the
// statement is typed over it.
void BuildOpeningCutScene(const MissionSpec& spec, game::MissionProperty& mission) {
    // Inactive and below the mission, so the shot does not start while it is being put together.
    GameObject* timeline = GameObject::Create("OpeningCutScene", mission.transform());
    timeline->SetActive(false);
    mission.isCutScene = true;
    mission.TimeLine = timeline;
    auto* director = timeline->AddComponent<packages::PlayableDirector>();
    // The cut-scene hands over this long before its end, so it must last at least that.
    director->duration = std::max(spec.cutSceneSeconds, game::MissionProperty::kTimelineEarlyEnd + 0.1);
    mission.Director = director;

    const engine::Quaternion heading = spec.car.rotation();
    // The offset is turned by the car's rotation, so the camera keeps the same side of the car
    // whichever way it faces. With no yaw or pitch, a car at (100, 0, 50) puts the camera at (108,
    // 3, 56).
    const Vector3 beside = heading * Vector3{8, 3, 6};
    GameObject* camera = Place("CutSceneCamera", timeline->transform(), spec.car.position + beside);
    camera->AddComponent<engine::Camera>()->depth = 2;
    auto* constraint = camera->AddComponent<packages::LookAtConstraint>();
    auto* aim = camera->AddComponent<game::LookAtTargetSetter>();
    // The car is aimed at before the cut-scene's object first wakes.
    aim->lookAtConstraint = constraint;
    mission.lookAtCar = aim;

    GameObject* caption = GameObject::Create("Statement", timeline->transform());
    caption->AddComponent<engine::Canvas>();
    mission.displayText = caption->AddComponent<engine::Text>();
    auto* typing = caption->AddComponent<engine::AudioSource>();
    typing->clip = engine::AudioClip::Create("Typing", 0.04f);
    // Waking the timeline must not start the sound by itself; the mission holds the source through
    // typingSound.
    typing->playOnAwake = false;
    mission.typingSound = typing;
}

// The part common to the three kinds. The object is switched off before any component is added and
// is returned that way, so the callers can finish wiring it before the mission wakes.
game::MissionProperty* BuildMission(const MissionSpec& spec, Transform* root) {
    GameObject* go = GameObject::Create(spec.name, root);
    go->SetActive(false);
    auto* mission = go->AddComponent<game::MissionProperty>();
    mission->StatmentForLevel = spec.statement;
    mission->LevelReward = spec.reward;
    mission->TimeForMission = spec.timeLimit;
    // The flag and the timer come from one number: 5 gives a countdown of 5, while 0 or a negative
    // value gives no countdown and a timer of 0.
    mission->CounDown = spec.countdownSeconds > 0;
    mission->OffCountTimer = std::max(spec.countdownSeconds, 0);
    mission->TrafficOff = spec.trafficOff;
    mission->IsFirstLevel = spec.firstLevel;
    mission->IsplaneMission = false;
    // Cleared here for the common case; BuildMegaRampMission sets it again after this function
    // returns.
    mission->IsMegaRanmp = false;
    mission->typingSpeed = spec.typingSpeed;
    mission->Carposition = Place("CarStart", go->transform(), spec.car)->transform();
    // A length of 0 adds no timeline, director or camera, so the cut-scene fields are left as
    // MissionProperty made them.
    if (spec.cutSceneSeconds > 0) BuildOpeningCutScene(spec, *mission);
    return mission;
}

// Objectives are shown one at a time; each one's first child is where the minimap path leads.
GameObject* Objective(const std::string& name, game::MissionProperty& mission) {
    GameObject* objective = GameObject::Create(name, mission.transform());
    objective->SetActive(false);
    // Appended in call order, so the order in which a builder creates its objectives is the order
    // they have in the list.
    mission.LevelObjective.push_back(objective);
    return objective;
}

// Each checkpoint yields two objects at the same spot: an objective for the minimap path and a
// trigger in the chain. Three checkpoints give three objectives, three chain entries and a total
// of 3, and index i means the same place in both lists.
game::MissionProperty* BuildCheckPointMission(const MissionSpec& spec, Transform* root) {
    game::MissionProperty* mission = BuildMission(spec, root);
    mission->IsCheckPoint = true;
    mission->TotalCheckPValue = static_cast<int>(spec.checkpoints.size());
    auto* chain = mission->gameObject()->AddComponent<game::CheckpointController>();
    // The mission switches its chain on and off with itself.
    chain->SetEnabled(false);
    mission->CheckpointController = chain;
    for (std::size_t i = 0; i < spec.checkpoints.size(); ++i) {
        const Placement& at = spec.checkpoints[i];
        const std::string index = std::to_string(i + 1);
        // The new objective is empty, so this point becomes its first child, which the minimap
        // path needs.
        Place("Point", Objective("Objective_" + index, *mission)->transform(), at);
        // Hangs below the mission and not below its objective, so hiding an objective does not
        // hide the checkpoint too.
        GameObject* checkpoint = Place("Checkpoint_" + index, mission->transform(), at);
        checkpoint->SetActive(false);
        // The box size comes from the mission, one for the whole chain; a size given on a single
        // checkpoint has no effect.
        Volume(*checkpoint, spec.checkpointSize, true);
        chain->CheckpointsList.push_back(checkpoint->AddComponent<game::Checkpoint>());
    }
    return mission;
}

// The ramp, its finish and its fail zone belong to the mission object, so they are in the
// world only while the mission runs: an idle fall zone would waste a passer-by.
game::MissionProperty* BuildMegaRampMission(const MissionSpec& spec, Transform* root) {
    game::MissionProperty* mission = BuildMission(spec, root);
    mission->IsMegaRanmp = true;

    GameObject* ramp = Place("MegaRamp", mission->transform(), spec.ramp);
    // Solid, unlike the finish and the fail zone, so that vehicles can drive on it.
    Volume(*ramp, spec.ramp.size, false);

    // Serves twice: as the objective's first child it is the target of the minimap path, and its
    // trigger box is what ends the run. Being below the objective, it is inactive until that
    // objective is shown.
    GameObject* finish = Place("Finish", Objective("Objective_Finish", *mission)->transform(), spec.finish);
    Volume(*finish, spec.finish.size, true);
    auto* passed = finish->AddComponent<game::CallMissionPassed>();
    // Without its closing cut-scene the finish would never pass the mission.
    passed->isCutScene = true;
    GameObject* timeline = GameObject::Create("ClosingCutScene", finish->transform());
    // Off until the finish needs it; it is below the finish, so it also depends on the finish
    // being active.
    timeline->SetActive(false);
    passed->TimeLine = timeline;
    auto* director = timeline->AddComponent<packages::PlayableDirector>();
    // Never shorter than the early hand-over, so a small or negative length in the data cannot put
    // the hand-over before the start.
    director->duration = std::max(spec.closingCutSceneSeconds, game::MissionProperty::kTimelineEarlyEnd);
    passed->Director = director;

    GameObject* fail = Place("FailZone", mission->transform(), spec.failZone);
    fail->SetTag(game::GameConstant::Tag_Fail);
    Volume(*fail, spec.failZone.size, true);
    fail->AddComponent<game::ForFail>();
    return mission;
}

// An armed gangster: the AI shooter on a solid standing body with health. Removed a while
// after it dies; that removal is what the running shooting mission counts as a kill.
void BuildGangster(GameObject& root, float removeAfterSeconds) {
    // Half of the 1.8 height is used for the centre, 0.9 up, so the feet are at the object's
    // origin and a spawn point can lie on the ground.
    constexpr engine::Vector3 kBody{0.6f, 1.8f, 0.4f};
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(80);
    // It stands until it is removed, however hard it is hit.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize(kBody);
    box->SetCenter({0, kBody.y / 2, 0});
    root.AddComponent<packages::Health>();
    root.AddComponent<game::AiShooterController>();
    auto* removal = root.AddComponent<game::DestroyAfterDelay>();
    removal->delay = removeAfterSeconds;
    // The callback is stored in the very component it calls, so it holds a Ref and checks it in
    // place of a bare pointer.
    engine::Ref<game::DestroyAfterDelay> self = removal;
    removal->onDestroy = [self] {
        if (game::DestroyAfterDelay* d = self) d->AddKillCount();
    };
}

// The gangsters wait in an area that is the mission's one objective; each is spawned by the
// area's spawner for its own spawn point when the mission starts and removed when it ends, so
// every run finds all of them again. The mission passes on its kill count alone.
game::MissionProperty* BuildShootingMission(const MissionSpec& spec, Transform* root) {
    // A template is registered once per name. Missions that share a name also share the first
    // one's removal delay, so a different delay needs a different template name.
    if (!engine::Engine::current().HasTemplate(spec.gangsterTemplate)) {
        const float removeAfter = static_cast<float>(spec.removeAfterSeconds);
        // The delay is captured by value because the template runs long after the spec, which
        // lives only while the missions are being built, is gone.
        engine::Engine::current().RegisterTemplate(spec.gangsterTemplate, [removeAfter](GameObject& gangster) {
            BuildGangster(gangster, removeAfter);
        });
    }
    game::MissionProperty* mission = BuildMission(spec, root);
    mission->IsShootingLvl = true;
    // Must equal the number of spawners made below, since the mission passes on its kill count:
    // four gangsters in the data mean a total of 4 and four spawners.
    mission->TotalKill = static_cast<int>(spec.gangsters.size());

    GameObject* area = Objective("Objective_Gangsters", *mission);
    area->transform()->SetPositionAndRotation(spec.area.position, spec.area.rotation());
    // Comes before the spawn points so that it is the area's first child; otherwise the minimap
    // path would lead to a gangster.
    Place("Point", area->transform(), spec.area);
    Volume(*area, spec.area.size, true);
    for (std::size_t i = 0; i < spec.gangsters.size(); ++i) {
        GameObject* spawn = Place("Ganpos_" + std::to_string(i + 1), area->transform(), spec.gangsters[i]);
        // The spawners all sit on the area object, one component per gangster, each with its own
        // spawn point.
        auto* spawner = area->AddComponent<game::SetTargetOfAi>();
        spawner->Ganpos = spawn->transform();
        spawner->GangsterShooter = spec.gangsterTemplate;
    }
    return mission;
}

// Creates the portals, then the missions in list order, and last sets the mission count, which
// depends on the finished lists.
void Build(const MissionData& data, game::MissionManger& missions, game::GameManager& manager,
           const std::vector<engine::Ref<GameObject>>& stockCars) {
    GameObject* portals = GameObject::Create("AllMissionTrigger");
    for (const PortalSpec& spec : data.portals) BuildPortal(spec, data, portals->transform());
    manager.AllMissionTrigger = portals;

    Transform* root = missions.transform();
    for (const MissionSpec& spec : data.checkPoint)
        missions.CheckPointMission.push_back(BuildCheckPointMission(spec, root));
    for (const MissionSpec& spec : data.megaRamp)
        missions.MegaRampMissions.push_back(BuildMegaRampMission(spec, root));
    // The checkpoint portal offers the shooting missions after its checkpoint missions.
    for (const MissionSpec& spec : data.shooting)
        missions.CheckPointMission.push_back(BuildShootingMission(spec, root));

    // Measured after the shooting missions have joined the checkpoint list. With 3 checkpoint, 2
    // shooting and 4 ramp missions the lists hold 5 and 4, so a totalMission of 6 is cut to 4.
    const int shortest = static_cast<int>(std::min(missions.CheckPointMission.size(), missions.MegaRampMissions.size()));
    missions.TotalMission = data.totalMission;
    if (missions.TotalMission > shortest) {
        // A counter past a list's end would offer nothing at that portal.
        engine::Log::Warning("Missions: totalMission " + std::to_string(data.totalMission) +
                             " is more than a mission list holds; using " + std::to_string(shortest));
        missions.TotalMission = shortest;
    }
    // An empty list leaves the manager's own default cars in place.
    if (!stockCars.empty()) missions.SomeDefultCars = stockCars;
}

}  // namespace

// Looks through the direct children of the manager, which is where BuildShootingMission puts its
// missions, so the result follows the order in which they were built. Children without a
// MissionProperty are passed over.
std::vector<engine::Ref<game::MissionProperty>> ShootingMissions(const game::MissionManger& missions) {
    std::vector<engine::Ref<game::MissionProperty>> found;
    Transform* root = missions.transform();
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* mission = root->GetChild(i)->gameObject()->GetComponent<game::MissionProperty>();
            mission && mission->IsShootingLvl)
            found.push_back(mission);
    return found;
}

// Returns false, with the reason and `origin` logged, when the text cannot be read; nothing has
// been created or changed by then. Syntax errors are rethrown so that they end in the same handler
// as bad values.
bool PlaceMissionsFrom(std::string_view dataText, std::string_view origin, game::MissionManger& missions,
                       game::GameManager& manager, const std::vector<engine::Ref<GameObject>>& stockCars) {
    MissionData data;
    try {
        json root;
        std::string parseError;
        if (!engine::JsonInput::Parse(dataText, root, parseError)) throw std::runtime_error(parseError);
        data = Parse(root);
    } catch (const std::exception& e) {
        engine::Log::Error("Mission data unreadable (" + std::string(origin) + "): " + e.what());
        return false;
    }
    // Outside the try block: only reading the data is covered by the error message above.
    Build(data, missions, manager, stockCars);
    return true;
}

// May be called again after more vehicles appear, because one that already has the caller is left
// alone. That check also covers a vehicle found by more than one of the searches below. The
// searches pass `true` to include inactive vehicles.
void OfferMissionsToVehicles() {
    auto offer = [](GameObject* vehicle) {
        if (vehicle && !vehicle->GetComponent<game::LevelTriggerCaller>())
            vehicle->AddComponent<game::LevelTriggerCaller>();
    };
    // Traffic cars are left out, so only cars not marked as traffic can trigger missions.
    for (auto* car : engine::FindObjectsOfType<game::VehicleProperties>(true))
        if (!car->TrafficVehicle) offer(car->gameObject());
    for (auto* bike : engine::FindObjectsOfType<game::BikeProperties>(true)) offer(bike->gameObject());
    for (auto* heli : engine::FindObjectsOfType<game::HeliTrigger>(true)) offer(heli->gameObject());
    for (auto* boat : engine::FindObjectsOfType<game::DriverPositionHandler>(true)) offer(boat->gameObject());
}

// Loads the embedded mission file. On failure the error is logged and the function returns without
// building anything, so the manager's AllMissionTrigger stays as it was.
void PlaceMissions(game::MissionManger& missions, game::GameManager& manager,
                   const std::vector<engine::Ref<GameObject>>& stockCars) {
    auto text = EmbeddedFile(kMissionDataFile);
    if (!text) {
        engine::Log::Error(std::string("Mission data not built in: ") + kMissionDataFile);
        return;
    }
    PlaceMissionsFrom(*text, kMissionDataFile, missions, manager, stockCars);
}

}  // namespace content
