/*
 * Exercises the mission rules one by one on a small mission built by hand in the real gameplay
 * scene. Set-up puts a mission with three gates into the manager's checkpoint list, together with
 * a tagged player box and a tagged zone. Accept feeds the zone to the player's trigger handler and
 * accepts the offer, and the tests then call gates, timers and kill handlers directly. Because the
 * handlers are called by hand, a test controls exactly when a contact happens, and steps serve to
 * let delayed work run. Saved counters, HUD objects and log lines show the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/gameplay/GamePlayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PlayerPrefs.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/Checkpoint.h"
#include "game/missions/CheckpointController.h"
#include "game/missions/ForFail.h"
#include "game/missions/LevelTriggerCaller.h"
#include "game/missions/MissionManger.h"
#include "game/missions/MissionProperty.h"
#include "game/missions/MoneyCounterAdd.h"
#include "game/missions/TimeController.h"
#include "game/progress/GameConstant.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/StaticVeriables.h"
#include "game/gameplay/WheelController.h"
#include "game/missions/AiShooterController.h"
#include "game/missions/CounDownFormission.h"
#include "game/missions/DestroyAfterDelay.h"
#include "game/motorbike/VelomarkBikeController.h"
#include "game/vehicles/BikeProperties.h"
#include "game/vehicles/HeliTrigger.h"
#include "game/vehicles/VehicleProperties.h"
#include "gameplay/RecordingAds.h"
#include "packages/car/CarController.h"
#include "packages/tps/Health.h"
#include "packages/traffic/TrafficAI.h"
#include "gameplay/GamePlayFixture.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

TEST(FormatTime, MinutesSecondsMilliseconds) {
    struct Case {
        float time;
        const char* text;
    };
    // For example, 125.5 s is 2 min, 5 s and 500 ms. A negative time shows as zero, 59.999 is not
    // rounded up to a full minute, and 6000.25 gives 100 minutes, as there is no hours field to
    // carry into.
    const std::vector<Case> cases = {
        {125.5f, "02:05:500"}, {0, "00:00:000"}, {59.999f, "00:59:999"},
        {60, "01:00:000"},     {-0.01f, "00:00:000"}, {6000.25f, "100:00:250"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::TimeController::FormatTime(c.time), c.text) << c.time;
}

// The real gameplay scene with one checkpoint mission of three checkpoints added to it.
class MissionFlowTest : public gameplaytest::GamePlayTest {
protected:
    static constexpr int kReward = 250;

    // Builds the mission in code so that its numbers are known: a reward of 250, 30 s on the
    // clock, three gates and a countdown of 2 s.
    void SetUp() override {
        GamePlayTest::SetUp();
        FreshInstall();
        LoadAndSettle();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(game::MissionManger::Instance);
        // Has to agree with the one-entry list set below; a saved counter of 1 is then already
        // past the end.
        missions().TotalMission = 1;
        // With a single stock car to draw from, the car handed out is known in advance.
        missions().SomeDefultCars = {level().Players.at(0)};

        GameObject* missionObject = GameObject::Create("CheckPointMission_1");
        // Put to sleep before the component is added, so that the mission does not wake with its
        // fields still unset.
        missionObject->SetActive(false);
        mission = missionObject->AddComponent<game::MissionProperty>();
        mission->IsCheckPoint = true;
        mission->IsMegaRanmp = false;
        mission->LevelReward = kReward;
        mission->TimeForMission = 30;
        // Must equal the number of gates and objectives made in the loop below, since the pass
        // depends on the counts agreeing.
        mission->TotalCheckPValue = 3;
        mission->CounDown = true;
        mission->OffCountTimer = 2;
        mission->Carposition = GameObject::Create("Start", missionObject->transform())->transform();
        mission->Carposition->SetPosition({40, 0.5f, 40});
        auto* chain = missionObject->AddComponent<game::CheckpointController>();
        chain->SetEnabled(false);
        mission->CheckpointController = chain;
        for (int i = 0; i < 3; ++i) {
            GameObject* objective = GameObject::Create("Objective_" + std::to_string(i), missionObject->transform());
            GameObject::Create("Point", objective->transform());
            objective->SetActive(false);
            mission->LevelObjective.push_back(objective);
            GameObject* cp = GameObject::Create("Checkpoint_" + std::to_string(i), missionObject->transform());
            cp->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
            chain->CheckpointsList.push_back(cp->AddComponent<game::Checkpoint>());
        }
        // Takes the place of the shipped checkpoint list, so the zone can offer no other mission
        // than this one.
        missions().CheckPointMission = {mission};

        // A bare tagged box stands in for the player's body in the handlers called by hand; the
        // scene's own walker is not used for this.
        player = GameObject::Create("PlayerBody");
        player->SetTag(game::GameConstant::Tag_Player);
        playerCollider = player->AddComponent<engine::BoxCollider>();
        GameObject* zone = GameObject::Create("CheckPointZone");
        // The tag alone makes this box count as a checkpoint portal; it carries no MissionTrigger.
        zone->SetTag(game::GameConstant::Tag_CheckPointHunt);
        zoneCollider = zone->AddComponent<engine::BoxCollider>();
        caller = player->AddComponent<game::LevelTriggerCaller>();
    }

    // Goes through the same two steps as play, the offer on entering and then the acceptance, but
    // without physics. No time passes in here, so a test sees the state right after accepting.
    void Accept() {
        caller->OnTriggerEnter(zoneCollider);
        ASSERT_EQ(missions().currentProperty.get(), mission.get());
        missions().AcceptMission();
    }

    // The first showing gate in list order, or null once the last has been taken.
    engine::GameObject* Visible(const game::CheckpointController& chain) {
        for (auto& cp : chain.CheckpointsList)
            if (cp->gameObject()->activeSelf()) return cp->gameObject();
        return nullptr;
    }

    game::TimeController& timer() { return *game::TimeController::Instance; }


    engine::Ref<game::MissionProperty> mission;
    engine::Ref<GameObject> player;
    engine::Ref<engine::Collider> playerCollider;
    engine::Ref<engine::Collider> zoneCollider;
    engine::Ref<game::LevelTriggerCaller> caller;
};

TEST_F(MissionFlowTest, FreemodeNeverMovesTheObjectiveNorPasses) {
    game::PrefsManager::SetCoinsValue(1000);
    mission->freemode = true;
    Accept();
    ASSERT_TRUE(mission->LevelObjective[0]->activeSelf());
    // Five calls for three objectives: if the index moved at all in freemode, it would run past
    // the last one and pass the mission.
    for (int i = 0; i < 5; ++i) missions().TaskCompleted();
    EXPECT_EQ(mission->currentobjective, 0);
    // The objective shown at the start is hidden by the calls, although the index stays at 0.
    for (auto& objective : mission->LevelObjective) EXPECT_FALSE(objective->activeSelf());
    EXPECT_FALSE(hud().MissionPassed->activeSelf());
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000);
}

TEST_F(MissionFlowTest, StatementIsTypedOneCharacterEveryTypingStep) {
    Accept();
    // The text and speed are replaced after accepting and before StartTyping, so the typing runs
    // on these values.
    mission->StatmentForLevel = "Go!";
    mission->typingSpeed = 0.25f;
    mission->displayText = GameObject::Create("Statement")->AddComponent<engine::Text>();
    mission->StartTyping();
    // The first character appears with the call itself, without waiting for a typing step.
    EXPECT_EQ(mission->displayText->text, "G");
    EXPECT_TRUE(mission->typing());
    // Frames (of 0.05 s) at which the second and third characters appear.
    std::vector<int> appeared;
    for (int frame = 1; frame <= 20; ++frame) {
        step(1, 0.05);
        // Frame 2 lies inside the first wait of 0.25 s, which takes 5 frames of 0.05 s, so the
        // second call meets a typing run that is still under way.
        if (frame == 2) {
            // A second start while typing neither restarts nor doubles the text.
            mission->StartTyping();
            EXPECT_EQ(mission->displayText->text, "G");
        }
        // One character is there from the start, so with nothing noted yet a length of 2 marks the
        // second character, and with one noted a length of 3 marks the third.
        if (mission->displayText->text.size() > appeared.size() + 1) appeared.push_back(frame);
    }
    ASSERT_EQ(appeared.size(), 2u);
    // 0.25 s of typing step over 0.05 s frames makes 5 frames between characters. The first gap
    // may take one frame more.
    EXPECT_EQ(appeared[1] - appeared[0], 5);
    EXPECT_LE(appeared[0], 6);
    EXPECT_EQ(mission->displayText->text, "Go!");
    EXPECT_FALSE(mission->typing());
}

TEST_F(MissionFlowTest, WithoutTheCountdownTheTimerStartsWhenTheCutSceneEnds) {
    mission->CounDown = false;
    Accept();
    advance(5);
    const float before = timer().timeToCompleteLevel;
    // Five seconds off 30 leave about 25. Being below 26 proves that the clock had been running,
    // so the full 30 further down is a real restart.
    ASSERT_LT(before, 26);
    mission->HideTimeline();
    EXPECT_FALSE(hud().CounDown->activeSelf());
    EXPECT_FLOAT_EQ(timer().timeToCompleteLevel, 30);
    EXPECT_TRUE(timer().StartTimer);
}

// On foot or on any vehicle but one's own car, the mission hands out a stock car; a
// taken-over traffic car is swapped for the player's own selected car.
struct MountCase {
    // Chooses the vehicle in Mount and also names the test run, so it must be unique and consist
    // of characters that a test name allows.
    const char* name;
    game::PlayerStatus mode;
    // Null means that accepting must log no status line at all.
    const char* logLine;
};

class AcceptFromEachMode : public MissionFlowTest, public ::testing::WithParamInterface<MountCase> {
protected:
    // Puts the player on `vehicle` in the mode under test.
    void Mount(const MountCase& c) {
        auto& cars = level().Players;
        GameObject* vehicle = nullptr;
        // Starts as the call for getting into a car; the branches for other vehicles replace it
        // with their own.
        void (game::GameManager::*getIn)() = &game::GameManager::GetInVehicle;
        const std::string name = c.name;
        if (name == "bike") {
            vehicle = engine::FindObjectsOfType<game::BikeProperties>().at(0)->gameObject();
            getIn = &game::GameManager::SitOnBike;
        } else if (name == "heli") {
            vehicle = engine::FindObjectOfType<game::HeliTrigger>()->gameObject();
            getIn = &game::GameManager::GetInHeli;
        } else if (name == "boat" || name == "train") {
            vehicle = engine().Find(name == "boat" ? "Boat" : "Train");
            getIn = name == "boat" ? &game::GameManager::GetInBoat : &game::GameManager::GetInTrain;
        } else if (name == "wheel") {
            // Asks for inactive objects too, as the wheel may be switched off when the scene
            // starts.
            vehicle = engine::FindObjectOfType<game::WheelController>(true)->gameObject();
            getIn = &game::GameManager::SitOnwheel;
        } else {
            // Car 2 is neither one of the stock cars 0 and 1 nor the selected car 4, so the test
            // can tell keeping it from either kind of swap.
            vehicle = cars.at(2);
            vehicle->SetActive(true);
            // Tank and traffic use the same car 2. The flag or the added component is what makes
            // the mission treat it as something other than the player's own.
            if (name == "tank") vehicle->GetComponent<game::VehicleProperties>()->IsTank = true;
            if (name == "traffic") vehicle->AddComponent<packages::TrafficAI>();
        }
        ASSERT_TRUE(vehicle) << name;
        // Has to be set before the call below, which takes no argument and works on the current
        // vehicle.
        manager().CurrentCar = vehicle;
        (manager().*getIn)();
        advance(1.0);
        // Without this check, a failed mounting would quietly test accepting on foot.
        ASSERT_EQ(manager().TpsStatus, c.mode) << name;
    }
};

TEST_P(AcceptFromEachMode, PutsThePlayerIntoTheRightCar) {
    const MountCase& c = GetParam();
    const std::string name = c.name;
    auto& cars = level().Players;
    // Two stock cars are allowed here, so the checks accept either draw.
    missions().SomeDefultCars = {cars.at(0), cars.at(1)};
    // Index 4 in the level's cars is the player's selected car, the one given in exchange for a
    // traffic car.
    game::PrefsManager::SetSelectedPlayerValue(4);
    if (name != "foot") Mount(c);
    GameObject* before = manager().CurrentCar;
    Accept();
    advance(0.1);
    GameObject* car = missions().selectedObject;
    ASSERT_TRUE(car) << name;
    if (name == "own") {
        EXPECT_EQ(car, before);
    } else if (name == "traffic") {
        EXPECT_EQ(car, cars.at(4).get());
    } else {
        EXPECT_TRUE(car == cars.at(0).get() || car == cars.at(1).get()) << name << " drew " << car->name();
        EXPECT_TRUE(car->activeInHierarchy());
    }
    EXPECT_EQ(manager().CurrentCar.get(), car);
    // A car handed out for the mission shows no advertisement on its way in.
    if (name != "own") {
        // The player's own car is left out, because it was not handed out by the mission.
        EXPECT_FALSE(car->GetComponent<game::VehicleProperties>()->IsOnInterSitail) << name;
    }
    if (c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine)) << name;
    } else {
        // The shared ending " Status" catches the line of any mode, so one search is enough.
        EXPECT_FALSE(log.Contains(" Status")) << name;
    }
    advance(1.0);
    EXPECT_EQ(manager().TpsStatus, game::PlayerStatus::CarDriving) << name;
    const engine::Vector3 off = car->transform()->position() - mission->Carposition->position();
    // Only the distance on the ground counts, since the car may have dropped onto its wheels in
    // the second before.
    EXPECT_LT(engine::Vector3(off.x, 0, off.z).magnitude(), 0.5f) << name;
}

// The last argument names each run after its case, so a failure reads as boat or tank and not as a
// number.
INSTANTIATE_TEST_SUITE_P(Modes, AcceptFromEachMode,
                         ::testing::Values(MountCase{"foot", game::PlayerStatus::ThirdPerson, "Tps Status"},
                                           MountCase{"own", game::PlayerStatus::CarDriving, nullptr},
                                           MountCase{"tank", game::PlayerStatus::CarDriving, "Car Status"},
                                           MountCase{"traffic", game::PlayerStatus::CarDriving, "Car Status"},
                                           MountCase{"bike", game::PlayerStatus::BikeDriving, "Bike Status"},
                                           MountCase{"heli", game::PlayerStatus::Heli, "Heli Status"},
                                           MountCase{"boat", game::PlayerStatus::Boatmode, "Boat Status"},
                                           MountCase{"train", game::PlayerStatus::Trainmode, "Train Status"},
                                           MountCase{"wheel", game::PlayerStatus::WheelMode, "Wheel Status"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionFlowTest, FifthKillPassesAShootingMissionWithoutTheReward) {
    game::PrefsManager::SetCoinsValue(1000);
    // The mission is still offered at the checkpoint zone, but now it is passed by kills and not
    // by gates.
    mission->IsCheckPoint = false;
    mission->IsShootingLvl = true;
    mission->TotalKill = 5;
    std::vector<engine::Ref<game::DestroyAfterDelay>> enemies;
    // Six enemies for five kills: the last one dies before the mission runs and must not count.
    for (int i = 0; i < 6; ++i) {
        GameObject* enemy = GameObject::Create("Enemy_" + std::to_string(i));
        auto* destroy = enemy->AddComponent<game::DestroyAfterDelay>();
        // The handler belongs to the component it calls, so it holds a Ref to it and checks that
        // before use.
        engine::Ref<game::DestroyAfterDelay> self = destroy;
        destroy->onDestroy = [self] {
            if (game::DestroyAfterDelay* d = self) d->AddKillCount();
        };
        enemies.push_back(destroy);
    }
    // Set by hand so that the early kill finds a mission; what keeps it from counting is that the
    // mission is not running yet.
    missions().currentProperty = mission;
    // Nothing counts before the mission runs.
    enemies[5]->DestroyNow();
    EXPECT_EQ(mission->CurrnetKill, 0);

    Accept();
    EXPECT_EQ(hud().ShootingMissionBarText->text, "0 / 5");
    EXPECT_TRUE(hud().MissionBarForShooting->activeSelf());
    // Four kills bring the bar to "4 / 5" without a pass, so the fifth is shown to be the one that
    // decides.
    for (int i = 0; i < 4; ++i) enemies[static_cast<std::size_t>(i)]->DestroyNow();
    EXPECT_EQ(hud().ShootingMissionBarText->text, "4 / 5");
    EXPECT_FALSE(hud().MissionPassed->activeSelf());
    enemies[4]->DestroyNow();
    EXPECT_TRUE(hud().MissionPassed->activeSelf());
    EXPECT_EQ(game::PrefsManager::GetCurrentMegaRampMission(), 1);
    // The kill pass moves the counter on but pays nothing, unlike a pass through the gates.
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000);
}

// Here the mission is running, unlike in the early kill above, but it is not a shooting mission,
// so the kill must leave it alone.
TEST_F(MissionFlowTest, KillsDuringAMissionThatCountsNoneChangeNothing) {
    Accept();
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->AddComponent<game::DestroyAfterDelay>()->AddKillCount();
    EXPECT_EQ(mission->CurrnetKill, 0);
    EXPECT_FALSE(hud().MissionPassed->activeSelf());
}

// The collider of `vehicle` tagged as the player's.
engine::Collider* PlayerColliderOf(GameObject* vehicle) {
    // Looks through inactive children too, since a vehicle's player body may be off while nobody
    // drives it. The first match is returned, or null if there is none, so callers check it
    // beforehand.
    for (engine::Collider* collider : vehicle->GetComponentsInChildren<engine::Collider>(true))
        if (collider->gameObject()->CompareTag(game::GameConstant::Tag_Player)) return collider;
    return nullptr;
}

// Whether an enemy hit by `vehicle`'s player collider dies.
bool RunOver(GameObject* vehicle) {
    // A new enemy for each call, because one that has died could not be tested again.
    GameObject* enemy = GameObject::Create("Enemy");
    auto* health = enemy->AddComponent<packages::Health>();
    auto* destroy = enemy->AddComponent<game::DestroyAfterDelay>();
    engine::Collision collision;
    // Nothing but the collider is filled in, so the speed that decides must come from the vehicle
    // and not from the collision.
    collision.collider = PlayerColliderOf(vehicle);
    destroy->OnCollisionEnter(collision);
    return health->isDead();
}

// The car's limit is measured in km/h and the bike's in metres per second, where 20 equals 72
// km/h. Both are tried just below and just above.
TEST_F(MissionFlowTest, RunningAnEnemyOverKillsItFromThirtyInACarAndTwentyOnABike) {
    GameObject* car = level().Players.at(0);
    car->SetActive(true);
    manager().CurrentCar = car;
    manager().GetInVehicle();
    advance(0.5);
    ASSERT_EQ(manager().TpsStatus, game::PlayerStatus::CarDriving);
    auto* body = car->GetComponent<engine::Rigidbody>();
    auto* controller = car->GetComponentInChildren<packages::CarController>();
    ASSERT_TRUE(body && controller && PlayerColliderOf(car));
    EXPECT_FALSE(PlayerColliderOf(car)->isTrigger()) << "an enemy feels the car's driver body as a collision";
    // It doubles the body's own box, so the car's mass sits as one box's would: it handles as before.
    const engine::Vector3 box = car->GetComponent<engine::BoxCollider>()->size();
    const engine::Vector3 inertia = body->inertiaTensor();
    // A solid box has m / 12 times the sum of the squares of its other two sides about each axis.
    // A second box that added its own share of mass would shift these values.
    const float twelfth = body->mass() / 12;
    // The box stands on the car's origin, so its centre lies at half its height.
    EXPECT_NEAR(body->centerOfMass().y, box.y / 2, 1e-4f);
    EXPECT_NEAR(inertia.x, twelfth * (box.y * box.y + box.z * box.z), 1e-3f * inertia.x);
    EXPECT_NEAR(inertia.y, twelfth * (box.x * box.x + box.z * box.z), 1e-3f * inertia.y);
    EXPECT_NEAR(inertia.z, twelfth * (box.x * box.x + box.y * box.y), 1e-3f * inertia.z);
    // Dividing by 3.6 turns km/h into metres per second: 29 km/h is about 8.06 m/s. No step
    // follows, so neither drag nor the ground can change the speed before the check.
    body->SetVelocity(car->transform()->forward() * (29 / 3.6f));
    EXPECT_FALSE(RunOver(car)) << controller->speed();
    // The extra 0.01 keeps rounding in the conversion from landing just under 30.
    body->SetVelocity(car->transform()->forward() * (30.01f / 3.6f));
    EXPECT_TRUE(RunOver(car)) << controller->speed();
    manager().GetOutVehicle();
    advance(1.0);
    // On foot nothing is run over, whatever the car does.
    ASSERT_EQ(manager().TpsStatus, game::PlayerStatus::ThirdPerson);
    EXPECT_FALSE(RunOver(car));

    auto* bike = engine::FindObjectsOfType<game::Velomark::VelomarkBikeController>().at(0);
    manager().CurrentCar = bike->gameObject();
    manager().SitOnBike();
    advance(1.0);
    ASSERT_EQ(manager().TpsStatus, game::PlayerStatus::BikeDriving);
    engine::Collider* bikeBody = PlayerColliderOf(bike->gameObject());
    ASSERT_TRUE(bikeBody);
    EXPECT_FALSE(bikeBody->isTrigger()) << "an enemy feels the bike's body as a collision";
    // Unlike the car, the bike needs a step before localBikeVelocity follows its body. The
    // measured speed is returned, because that step may have changed it.
    auto ride = [&](float metresPerSecond) {
        engine::Rigidbody* rb = bike->bikeReferences.BikeRb;
        rb->SetVelocity(bike->transform()->forward() * metresPerSecond);
        step();
        return bike->localBikeVelocity().magnitude();
    };
    const float slow = ride(19);
    EXPECT_LT(slow, 20);
    EXPECT_FALSE(RunOver(bike->gameObject())) << slow;
    // Starts at 21 to leave room for what the step takes off; the next line makes sure that at
    // least 20 remains.
    const float fast = ride(21);
    EXPECT_GE(fast, 20);
    EXPECT_TRUE(RunOver(bike->gameObject())) << fast;
}

TEST_F(MissionFlowTest, AdvertisementPanelCountsSevenSecondsThenAsksForTheInterstitial) {
    auto* ads = &AddAds();
    GameObject* panel = hud().panels.AdPanel90Sec;
    auto* text = GameObject::Create("Count", panel->transform())->AddComponent<engine::Text>();
    auto* countdown = panel->AddComponent<game::CounDownFormission>();
    // The text must be in place before the panel opens, as opening it starts the count.
    countdown->countdountext = text;
    panel->SetActive(true);
    const double opened = engine::Time::time();
    std::vector<std::string> shown;
    // At most 400 frames of 0.05 s, 20 s in all, so a panel that never closes ends the loop and
    // fails the check below.
    for (int i = 0; i < 400 && panel->activeSelf(); ++i) {
        step(1, 0.05);
        // Notes a text when it changes, which leaves one entry per number however many frames it
        // stays on screen.
        if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
    }
    ASSERT_FALSE(panel->activeSelf());
    ASSERT_GE(shown.size(), 7u);
    EXPECT_EQ(shown.front(), "Advertisement Is loading (7)");
    EXPECT_EQ(shown[1], "Advertisement Is loading (6)");
    EXPECT_EQ(shown.back(), "Advertisement Is loading (0)");
    EXPECT_NEAR(engine::Time::time() - opened, 7.0, 0.1);
    EXPECT_EQ(ads->Count("showInterstitialAD:90SecAdPanel"), 1);
    // Taken after the advertisement was asked for, so the extra load seen 2.1 s later is the one
    // for the next advertisement.
    const int loads = ads->Count("loadInterstitialAD");
    advance(2.1);
    EXPECT_EQ(ads->Count("loadInterstitialAD"), loads + 1);
}

TEST_F(MissionFlowTest, OfferStartsOverAtTheEndOfTheList) {
    // The list has one mission, so 1 is already past its end; entering the zone offers index 0 and
    // saves that 0.
    game::PrefsManager::SetCurrentCheckPointMission(1);
    caller->OnTriggerEnter(zoneCollider);
    EXPECT_EQ(game::PrefsManager::GetCurrentCheckPointMission(), 0);
    EXPECT_EQ(missions().currentProperty.get(), mission.get());
    EXPECT_TRUE(hud().ObjectivePannelForOpenWorld->activeSelf());
    EXPECT_EQ(hud().MissionRewardText->text, std::to_string(kReward));
    // Leaving the zone without accepting takes the offer away again.
    caller->OnTriggerExit(zoneCollider);
    EXPECT_FALSE(hud().ObjectivePannelForOpenWorld->activeSelf());
}

TEST_F(MissionFlowTest, AcceptOnFootPutsThePlayerIntoAStockCarAtTheStart) {
    Accept();
    EXPECT_TRUE(missions().IsMissionTime);
    EXPECT_TRUE(mission->gameObject()->activeSelf());
    GameObject* car = level().Players.at(0);
    EXPECT_EQ(missions().selectedObject.get(), car);
    EXPECT_EQ(game::GameManager::Instance->CurrentCar.get(), car);
    EXPECT_TRUE(car->activeSelf());
    // Height is included here, as no time has passed in which the car could settle.
    EXPECT_NEAR((car->transform()->position() - engine::Vector3{40, 0.5f, 40}).magnitude(), 0, 0.5f);
    EXPECT_TRUE(log.Contains("Tps Status"));
    EXPECT_TRUE(log.Contains("CheckPointMission_1 :Trigger :MissionStart"));
    EXPECT_TRUE(timer().StartTimer);
    // The clock is set and running as soon as the mission is accepted, before the countdown gives
    // it a fresh start.
    EXPECT_FLOAT_EQ(timer().timeToCompleteLevel, 30);
    // Passes when the portals are hidden and also when the scene has no portal root.
    EXPECT_FALSE(game::GameManager::Instance->AllMissionTrigger &&
                 game::GameManager::Instance->AllMissionTrigger->activeSelf());
    EXPECT_EQ(hud().CheckPointMissionBarText->text, "0 / 3");

    // The countdown overlay holds the count back until it closes.
    mission->HideTimeline();
    EXPECT_TRUE(hud().CounDown->activeSelf());
    // The overlay lasts 2 s: still open after 1.0 s, closed after 2.1 s.
    advance(1.0);
    EXPECT_TRUE(hud().CounDown->activeSelf());
    advance(1.1);
    EXPECT_FALSE(hud().CounDown->activeSelf());
    // Although 2.1 s have gone by, at most 0.3 s may be missing from the 30, so the time under the
    // overlay was not charged to the player.
    EXPECT_NEAR(timer().timeToCompleteLevel, 30, 0.3f);
}

TEST_F(MissionFlowTest, ThreeCheckpointsPassTheMissionOnceAndItEndsFourSecondsLater) {
    game::PrefsManager::SetCoinsValue(1000);
    Accept();
    auto& chain = *mission->CheckpointController;
    for (int i = 0; i < 3; ++i) {
        GameObject* next = Visible(chain);
        // Compares with the list entry, so the gates have to open in list order and not merely one
        // at a time.
        ASSERT_EQ(next, chain.CheckpointsList[static_cast<std::size_t>(i)]->gameObject()) << i;
        next->GetComponent<game::Checkpoint>()->OnTriggerEnter(playerCollider);
        // Gives the chain a frame to open the next gate before the loop looks for it.
        step();
    }
    EXPECT_EQ(Visible(chain), nullptr);
    EXPECT_EQ(mission->CurrentCheckPValue, 3);
    EXPECT_EQ(hud().CheckPointMissionBarText->text, "3 / 3");
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000 + kReward);
    EXPECT_EQ(game::PrefsManager::GetCurrentMegaRampMission(), 1);
    // A pass through the gates moves both saved counters, the checkpoint one and the mega ramp
    // one, from 0 to 1.
    EXPECT_EQ(game::PrefsManager::GetCurrentCheckPointMission(), 1);
    EXPECT_TRUE(hud().MissionPassed->activeSelf());
    EXPECT_TRUE(log.Contains("CheckPointMission_1 :Complete"));

    // The waits of 3.8 s and 0.3 s enclose the end at 4 s: the object is still awake after the
    // first and asleep after the second.
    advance(3.8);
    EXPECT_TRUE(mission->gameObject()->activeSelf());
    advance(0.3);
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    EXPECT_FALSE(missions().IsMissionTime);
    EXPECT_FALSE(hud().MissionPassed->activeSelf());
    advance(1.1);
    // The parked cars come back about a second after the mission has ended, not together with it.
    EXPECT_TRUE(game::GameManager::Instance->AllCars->activeSelf());
    // Read again after the end, to show that closing the mission does not pay a second time.
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000 + kReward);
}

TEST_F(MissionFlowTest, APassWithSecondsLeftStopsTheClockAndALateFailEndsNothingNewer) {
    Accept();
    mission->HideTimeline();
    // Goes past the 2 s overlay, so the clock is really counting when the gates are taken.
    advance(2.2);
    ASSERT_TRUE(timer().StartTimer);
    // Short enough that a clock left running would expire within the 3 s waited below.
    timer().timeToCompleteLevel = 2;
    auto& chain = *mission->CheckpointController;
    for (auto& checkpoint : chain.CheckpointsList) {
        checkpoint->OnTriggerEnter(playerCollider);
        step();
    }
    ASSERT_TRUE(hud().MissionPassed->activeSelf());
    EXPECT_FALSE(timer().StartTimer);
    advance(3);
    EXPECT_FALSE(log.Contains("Time's up!"));
    EXPECT_FALSE(hud().MissionWastedPanel->activeSelf());
    // A late failure (a fall, a wreck) shows no second result.
    hud().MissionWasted();
    EXPECT_FALSE(hud().MissionWastedPanel->activeSelf());
    EXPECT_TRUE(hud().MissionPassed->activeSelf());
    // 3 s and 1.2 s make 4.2 s since the pass, just beyond the mission's end at 4 s.
    advance(1.2);
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    advance(1.1);

    // The next mission, accepted before the failure's end would have come, runs on.
    Accept();
    // Long enough to cover an end that the late failure might have set off 4 s after its call;
    // such an end would have closed this new mission.
    advance(5);
    EXPECT_TRUE(mission->gameObject()->activeSelf());
    EXPECT_TRUE(missions().IsMissionTime);
    // Still one completion in the log, that of the first mission.
    EXPECT_EQ(log.Count(":Complete"), 1);
}

TEST_F(MissionFlowTest, TimeRunningOutFailsTheMission) {
    // The cut-scene is not closed in this test, so the second runs down from the acceptance, and
    // 1.2 s is enough to use it up.
    mission->TimeForMission = 1;
    Accept();
    advance(1.2);
    EXPECT_TRUE(log.Contains("Time's up!"));
    EXPECT_TRUE(log.Contains("CheckPointMission_1 :FailByTime"));
    EXPECT_TRUE(hud().MissionWastedPanel->activeSelf());
    // The clock stays at zero for several more frames, and the message must not repeat in them.
    EXPECT_EQ(log.Count("Time's up!"), 1);
    advance(4.1);
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    EXPECT_FALSE(missions().IsMissionTime);
    // A failed mission leaves the counter where it was, while a pass would have made it 1.
    EXPECT_EQ(game::PrefsManager::GetCurrentMegaRampMission(), 0);
}

// No mission is running here: the zone wastes a player on foot all the same.
TEST_F(MissionFlowTest, FallZoneOnFootWastesOnceAndRestarts) {
    GameObject* zone = GameObject::Create("FallZone");
    auto* fail = zone->AddComponent<game::ForFail>();
    fail->OnTriggerEnter(playerCollider);
    EXPECT_TRUE(hud().wasted->activeSelf());
    EXPECT_TRUE(fail->fired());
    // A second entry while the restart is still pending; the scene must come back as usual.
    fail->OnTriggerEnter(playerCollider);
    advance(2.1);
    EXPECT_EQ(engine().activeScene().name, content::kGamePlayScene);
}

TEST_F(MissionFlowTest, CoinCounterCountsTheRewardThenTheBalance) {
    game::PrefsManager::SetCoinsValue(1000);
    mission->LevelReward = 100;
    missions().currentProperty = mission;
    GameObject* panel = GameObject::Create("MissionPassedCoins");
    // Kept closed until the rate and the texts are set, because opening the panel starts the
    // count.
    panel->SetActive(false);
    auto* counter = panel->AddComponent<game::MoneyCounterAdd>();
    counter->rate = 0.1f;
    auto* rewardText = GameObject::Create("Reward", panel->transform())->AddComponent<engine::Text>();
    auto* balanceText = GameObject::Create("Balance", panel->transform())->AddComponent<engine::Text>();
    // The order matters: the first text counts up the reward, the second the balance.
    counter->rewradMoneyText = {rewardText, balanceText};
    panel->SetActive(true);

    std::vector<std::string> shown;
    std::vector<std::string> balance;
    auto note = [](std::vector<std::string>& seen, const engine::Text& text) {
        // Drops empty texts and repeats, so the lists hold the sequence of values and not one
        // entry per frame.
        if (!text.text.empty() && (seen.empty() || seen.back() != text.text)) seen.push_back(text.text);
    };
    // The counter stops game time when it has finished, which ends the loop; 400 frames is the
    // limit if it never does.
    for (int i = 0; i < 400 && engine::Time::timeScale() > 0; ++i) {
        step();
        note(shown, *rewardText);
        note(balance, *balanceText);
    }
    // Both amounts rise by 33 and the last step is cut to fit: 99 is followed by 100, not 132.
    EXPECT_EQ(shown, (std::vector<std::string>{"33", "66", "99", "100"}));
    // 30 steps of 33, then the remainder.
    ASSERT_EQ(balance.size(), 31u);
    // 30 * 33 = 990, and the missing 10 make the last entry, 31 in all.
    EXPECT_EQ(balance[0], "33");
    EXPECT_EQ(balance[29], "990");
    EXPECT_EQ(balance[30], "1000");
    EXPECT_EQ(rewardText->text, "100");
    EXPECT_EQ(balanceText->text, "1000");
    EXPECT_EQ(engine::Time::timeScale(), 0);

    EXPECT_TRUE(counter->DoubleReward());
    EXPECT_EQ(rewardText->text, "200");
    // Counting changed nothing in the saved balance; the doubling adds the reward of 100 once,
    // from 1000 to 1100, while the text shows 200.
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1100);
    // A second video for the same panel pays nothing more.
    EXPECT_FALSE(counter->DoubleReward());
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1100);

    // A failure panel's amount is the penalty: doubling it would take coins.
    counter->isFail = true;
    // Closing and opening the panel starts it again, this time with the failure flag set.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FALSE(counter->DoubleReward());
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1100);
}

}  // namespace
