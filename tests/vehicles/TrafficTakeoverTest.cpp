/*
 * Puts the player into traffic cars and a tank, lets them out again, and checks what changes with
 * the driver: the car's active parts, the seated model, health, camber and the traffic script.
 * GetIn names the car to the manager before calling it, GetOut leaves it, and both let 0.2 s pass
 * before the test goes on. The car used is the one in the spawner's first slot, except for the
 * tank and for the moving car in the horn test. Results are read from which child objects are
 * active, from component state and from the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/companion/PlayerThrow.h"
#include "game/progress/PrefsManager.h"
#include "game/shared/EnumNames.h"
#include "game/vehicles/CarDamageUI.h"
#include "game/vehicles/VehicleProperties.h"
#include "game/vehicles/ForMakeIngCarChange.h"
#include "game/vehicles/ItsTank.h"
#include "game/vehicles/SetIK.h"
#include "engine/animation/Animator.h"
#include "gameplay/GamePlayFixture.h"
#include "packages/car/CarController.h"
#include "packages/helicopter/HoldButton.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/weapons/DamageHandler.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The open world with its traffic: the car resting at the dead end is TrafficCar_0.
class TrafficTakeoverTest : public gameplaytest::GamePlayTest {
protected:
    // The game mode is written after FreshInstall and before the scene loads, so that loading
    // already finds it.
    void SetUp() override {
        GamePlayTest::SetUp();
        FreshInstall();
        engine::PlayerPrefs::SetString("GameMode", "free");
        LoadAndSettle();
    }
    GameObject* Find(const std::string& path) { return GameObject::Find(path); }
    // `name` may be a path, as in Driver/Pedals/Gas. The child has to exist, because the result of
    // the lookup is used directly.
    GameObject* Part(GameObject* car, const char* name) { return car->transform()->Find(name)->gameObject(); }
    packages::TrafficSpawner& spawner() { return *engine::FindObjectOfType<packages::TrafficSpawner>(); }
    // Relies on the order of the slots: the first one holds the car at the dead end. The spawner
    // must already have filled it.
    GameObject* Resting() { return spawner().slots().front().object.get(); }
    void GetIn(GameObject* car) {
        manager().CurrentCar = car;
        manager().GetInVehicle();
        advance(0.2);
    }
    void GetOut() {
        manager().GetOutVehicle();
        advance(0.2);
    }
    // Moves the transform and the rigidbody together so that the two agree, and clears the
    // velocity so that no earlier speed carries the car away. The rotation is left as it was.
    void Place(GameObject* car, const Vector3& at) {
        car->transform()->SetPosition(at);
        if (auto* rb = car->GetComponent<engine::Rigidbody>()) {
            rb->SetPosition(at);
            rb->SetVelocity({});
        }
    }
    // All five parts must agree, so a car that was swapped only halfway counts as neither this
    // form nor the drivable one.
    bool TrafficForm(GameObject* car) {
        return Part(car, "TrafficCarCol")->activeSelf() && Part(car, "TrafficAiBody")->activeSelf() &&
               !Part(car, "VehicleCarCol")->activeSelf() && !Part(car, "VehicleCarBody")->activeSelf() &&
               !Part(car, "VehicleCarWheel")->activeSelf();
    }
    bool DrivableForm(GameObject* car) {
        return !Part(car, "TrafficCarCol")->activeSelf() && !Part(car, "TrafficAiBody")->activeSelf() &&
               Part(car, "VehicleCarCol")->activeSelf() && Part(car, "VehicleCarBody")->activeSelf() &&
               Part(car, "VehicleCarWheel")->activeSelf();
    }
    // Gives the position of the visible driver among the driver models, -1 if none is visible and
    // -2 if several are. For children SteeringWheel, Driver_A and Driver_B with only Driver_B
    // active, the result is 1.
    int ShownDriver(GameObject* car) {
        Transform* driver = car->transform()->Find("Driver");
        int shown = -1;
        int index = 0;
        for (int i = 0; i < driver->childCount(); ++i) {
            GameObject* model = driver->GetChild(i)->gameObject();
            // Skipped before the index moves on, so the wheel and pedals under the same parent do
            // not shift the numbering of the models.
            if (model->name().rfind("Driver_", 0) != 0) continue;
            // A second active model turns the result into -2, and it stays there for any further
            // one, since only -1 is replaced by an index.
            if (model->activeSelf()) shown = shown == -1 ? index : -2;
            ++index;
        }
        return shown;
    }
};

TEST_F(TrafficTakeoverTest, TakingOverAndLeavingSwapsTheFormsAndTheSpawnerNeverTakesTheDrivenCar) {
    // Time for the car to drive up to the dead end and come to rest.
    advance(12);
    GameObject* car = Resting();
    auto* traffic = car->GetComponent<packages::TrafficCar>();
    // At rest at the end of the dead end.
    EXPECT_LT(Vector3::Distance(car->transform()->position(), {10, 0, -45}), 1.f);
    EXPECT_TRUE(TrafficForm(car));

    GetIn(car);
    EXPECT_EQ(manager().TpsStatus, game::PlayerStatus::CarDriving);
    EXPECT_TRUE(DrivableForm(car));
    EXPECT_FALSE(traffic->enabled());
    EXPECT_EQ(ShownDriver(car), 0);
    // Everything in traffic is taken off the road but the car the player drives.
    spawner().recycleDistance = 0.5f;
    // With no spawn radius and a recycle distance of half a metre, every other slot is emptied and
    // none is filled again while this is checked.
    spawner().spawnRadius = 0;
    advance(0.5);
    EXPECT_TRUE(car->activeSelf());
    for (const auto& slot : spawner().slots())
        if (slot.object.get() != car) {
            EXPECT_FALSE(slot.object->activeSelf()) << slot.name;
        }
    // Back to wide distances before the player leaves; otherwise the car just left could be
    // recycled as soon as it is traffic again.
    spawner().recycleDistance = 160;
    spawner().spawnRadius = 120;

    // Left in the field beside the dead end: traffic form, parked where it stands, and back
    // under the traffic root, so a mission hiding traffic hides it too.
    Place(car, {-5, 0, -70});
    GetOut();
    EXPECT_EQ(manager().TpsStatus, game::PlayerStatus::ThirdPerson);
    EXPECT_TRUE(TrafficForm(car));
    EXPECT_TRUE(traffic->enabled());
    advance(2);
    EXPECT_TRUE(traffic->isParked());
    EXPECT_LT(Vector3::Distance(car->transform()->position(), {-5, 0, -70}), 0.3f);
    // Getting out must hang the car under the traffic root again. The hiding below works through
    // that parent, which is why activeInHierarchy is tested and not the car's own flag.
    EXPECT_EQ(car->transform()->parent(), manager().TrafficCarsParentObject.get());
    missions().Trafficoff = true;
    step();
    EXPECT_FALSE(car->activeInHierarchy());
    missions().Trafficoff = false;
    step();

    // Another character gets in next time: its driver model, not the first one's.
    level().CurrentChracterNum = 2;
    // Setplayer takes no argument, so the character number has to be in place before the call.
    level().Setplayer();
    advance(0.5);
    GetIn(car);
    EXPECT_EQ(ShownDriver(car), 2);
    // Left on the ring road's lane, facing along it: it drives on as traffic.
    car->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Place(car, {30, 0, -113});
    GetOut();
    advance(3);
    EXPECT_FALSE(traffic->isParked());
    // Turned by 90 degrees it faces along +x, so from x = 30 it must cover more than 3 m in these
    // 3 s.
    EXPECT_GT(car->transform()->position().x, 33.f);
}

// Health is saved per model name, so two cars of one model share an entry. The traffic car must
// neither start from the wreck's saved 0 nor overwrite it when its health is reset.
TEST_F(TrafficTakeoverTest, ATrafficCarStartsAtFullHealthAndSavesNone) {
    GameObject* car = Resting();
    const std::string model = game::NameOf(car->GetComponent<game::VehicleProperties>()->CurrentcarName);
    // Another car of the same model was driven to a wreck before.
    game::PrefsManager::SetFuel(model, 0);
    GetIn(car);
    auto* damage = car->GetComponent<game::CarDamageUI>();
    ASSERT_TRUE(damage && damage->enabled());
    EXPECT_FLOAT_EQ(damage->currentHealth, damage->maxHealth);
    damage->HealthReset();
    EXPECT_FLOAT_EQ(game::PrefsManager::GetFuel(model), 0);
}

TEST_F(TrafficTakeoverTest, TheSeatedDriverHoldsTheWheelAndPedalsAndAMissingGoalWarnsOnce) {
    GameObject* car = Resting();
    GetIn(car);
    GameObject* model = Part(car, "Driver/Driver_Gangster");
    auto* animator = model->GetComponent<engine::Animator>();
    // The grip and the pedal are scene objects of the car; the hand and foot goals must sit on
    // them to within a tenth of a millimetre.
    const Vector3 grip = Part(car, "Driver/SteeringWheel/LeftGrip")->transform()->position();
    EXPECT_LT(Vector3::Distance(animator->GetIKPosition(engine::AvatarIKGoal::LeftHand), grip), 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::RightFoot), 1);
    const Vector3 gas = Part(car, "Driver/Pedals/Gas")->transform()->position();
    EXPECT_LT(Vector3::Distance(animator->GetIKPosition(engine::AvatarIKGoal::RightFoot), gas), 1e-4f);

    model->GetComponent<game::SetIK>()->leftFoot = nullptr;
    // Half a second covers many frames, yet the warning may be logged only once. The grip was
    // measured before this wait, hence the looser bound below, and the hand must go on following
    // it without the foot goal.
    advance(0.5);
    EXPECT_EQ(log.Count("No leftFoot goal on Driver_Gangster"), 1);
    EXPECT_LT(Vector3::Distance(animator->GetIKPosition(engine::AvatarIKGoal::LeftHand), grip), 0.5f);
}

TEST_F(TrafficTakeoverTest, ADriverNumberOutsideTheModelsShowsNoneAndWarns) {
    GameObject* car = Resting();
    // A number no driver model has. It is set before getting in, when the model is chosen.
    level().TpsPlayer->GetComponent<game::PlayerThrow>()->PlayerNum = 9;
    GetIn(car);
    EXPECT_EQ(ShownDriver(car), -1);
    EXPECT_TRUE(log.Contains("No driver model 9"));
}

TEST_F(TrafficTakeoverTest, TheTankRamsTrafficCarsAndOnlyFastPlayerBumps) {
    GameObject* tank = Find("AllCars/Tank");
    auto* tracks = tank->GetComponent<game::ItsTank>();
    EXPECT_FALSE(tracks->enabled());
    GetIn(tank);
    EXPECT_TRUE(tracks->enabled());

    // Hands the tank a collision built by the test, with just the collider and the relative
    // velocity filled in, so the speed of the hit is exact and nothing has to be driven.
    auto hit = [&](GameObject* other, float speed) {
        engine::Collision c;
        c.collider = other->GetComponentInChildren<engine::Collider>();
        c.relativeVelocity = {speed, 0, 0};
        tracks->OnCollisionEnter(c);
    };
    GameObject* traffic = Resting();
    // A crawl of 0.1 is enough against traffic. The collider passed belongs to a child part, while
    // the damage is expected on the car above it.
    hit(Part(traffic, "TrafficCarCol"), 0.1f);
    EXPECT_TRUE(traffic->GetComponent<packages::DamageHandler>()->isDestroyed());

    GameObject* walker = GameObject::Create("Walker");
    walker->SetTag("Player");
    walker->AddComponent<engine::BoxCollider>();
    auto* health = walker->AddComponent<packages::DamageHandler>();
    // Against the player speed matters: 1.5 does no harm and 3 destroys, so the limit lies between
    // the two.
    hit(walker, 1.5f);
    EXPECT_FALSE(health->isDestroyed());
    hit(walker, 3);
    EXPECT_TRUE(health->isDestroyed());

    // The tracks scroll back under the gas, stand while coasting, and run the other way under
    // the brake.
    Transform* panel = hud().transform()->Find(content::hudpath::CarControle);
    auto* gas = panel->Find("Gas")->GetComponent<packages::HoldButton>();
    gas->Press();
    advance(1.5);
    gas->Release();
    const float driven = tracks->trackOffset();
    EXPECT_LT(driven, 0.f);
    advance(0.3);
    // The offset follows the pedals and not the tank's motion, so with the gas released it must
    // keep exactly the value it had.
    EXPECT_FLOAT_EQ(tracks->trackOffset(), driven);
    auto* brake = panel->Find("Brake")->GetComponent<packages::HoldButton>();
    brake->Press();
    advance(0.3);
    brake->Release();
    EXPECT_GT(tracks->trackOffset(), driven);

    GetOut();
    advance(0.2);
    EXPECT_FALSE(tracks->enabled());
}

TEST_F(TrafficTakeoverTest, GettingOutInsideTheCamberZoneClearsTheCamber) {
    GameObject* car = Resting();
    GetIn(car);
    auto* controller = car->GetComponent<packages::CarController>();
    Place(car, Find("CamberZone")->transform()->position());
    advance(0.2);
    EXPECT_FLOAT_EQ(controller->frontCamber, game::ForMakeIngCarChange::kCamber);
    EXPECT_TRUE(log.Contains("Car camber adjusted for: VehicleCarCol"));
    // The car still stands inside the zone here, so it never drives out of it; getting out has to
    // reset the camber by itself.
    GetOut();
    EXPECT_FLOAT_EQ(controller->frontCamber, 0);
    EXPECT_FLOAT_EQ(controller->rearCamber, 0);
}

TEST_F(TrafficTakeoverTest, ACarHeldUpOnTheRoadSoundsItsHornThenItsEngine) {
    advance(2);
    GameObject* car = nullptr;
    // Picks an active car other than the one at the dead end, which would not be driving. If
    // several qualify, the last slot wins.
    for (const auto& slot : spawner().slots())
        if (slot.object && slot.object->activeSelf() && slot.object.get() != Resting()) car = slot.object.get();
    ASSERT_NE(car, nullptr);
    // A wall across its lane a few metres ahead.
    Transform* t = car->transform();
    GameObject* wall = GameObject::Create("Wall");
    // Raised by 1 with a height of 2, the wall reaches down to the level of the car's origin; its
    // near face is 8.5 ahead.
    wall->transform()->SetPositionAndRotation(t->position() + t->forward() * 9 + Vector3(0, 1, 0), t->rotation());
    wall->AddComponent<engine::BoxCollider>()->SetSize({6, 2, 1});
    auto* source = car->GetComponent<engine::AudioSource>();
    // It stops short of the wall at once, and sounds once it has stood there a while.
    advance(1);
    EXPECT_FALSE(source->isPlaying());
    // Starts at 1 to count the second already spent above. The limit of 4 ends the loop if the
    // horn never sounds, and the next check then fails.
    double waited = 1;
    while (!source->isPlaying() && waited < 4) {
        step();
        waited += kDt;
    }
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(waited, 1.5);
    // The horn and the engine share one audio source, so the loop flag tells them apart: off for
    // the horn, on for the engine.
    EXPECT_FALSE(source->loop);
    // The engine sound follows 2 s after the horn, looping from then.
    advance(2.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->playOnAwake);
}

}  // namespace
