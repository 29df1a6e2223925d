/*
 * Plays through the use of vehicles in the loaded scene: approach, get in, drive, get out.
 * Touching a handle sets manager().CurrentCar and shows the matching button; its click switches
 * character, camera and panel at once, while manager().TpsStatus follows after a short wait. The
 * exit button on the vehicle's panel leads back the same way, so many tests check twice, right
 * after the press and after the wait. VehicleHubTest takes vehicles singly and adds phone
 * deliveries, coins and bins; OpenWorldHubTest derives from it and leads one character through
 * seven vehicles in a row.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/gameplay/WorldVehicles.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/gameplay/AddRigidbody.h"
#include "game/gameplay/GameControl.h"
#include "game/gameplay/WheelController.h"
#include "game/progress/PlayerId.h"
#include "game/progress/PrefsManager.h"
#include "game/shared/EnumNames.h"
#include "game/motorbike/UiButton_Velomark.h"
#include "game/motorbike/VelomarkBikeController.h"
#include "game/vehicles/BikeProperties.h"
#include "game/vehicles/HeliTrigger.h"
#include "game/vehicles/VehicleProperties.h"
#include "packages/car/CarController.h"
#include "packages/car/CarControls.h"
#include "packages/helicopter/HoldButton.h"
#include "packages/train/TrainManager.h"
#include "packages/tps/ThirdPersonController.h"
#include "sdk/analytics/CustomEvents.h"
#include "game/vehicles/DriverPositionHandler.h"
#include "gameplay/GamePlayFixture.h"

namespace gameplaytest {
namespace {

using game::PlayerStatus;

class VehicleHubTest : public GamePlayTest {
protected:
    // The order matters: fresh preferences, then the choices of a derived fixture, then the load
    // that reads them. The listener comes last, so events raised while loading do not appear in
    // `raised`. Calling SaveChoices() here and not in a constructor lets the derived override run.
    void SetUp() override {
        GamePlayTest::SetUp();
        FreshInstall();
        SaveChoices();
        LoadAndSettle();
        listener_ = game::GameManager::OnVehicleInteraction.AddListener(
            [this](PlayerStatus s) { raised.push_back({s, manager().TpsStatus}); });
    }
    // The event is static and the listener captures this, so it must be removed before the fixture
    // is destroyed; otherwise the next raise would call into a dead object.
    void TearDown() override {
        game::GameManager::OnVehicleInteraction.RemoveListener(listener_);
        GamePlayTest::TearDown();
    }

    // Hook for preferences that must be saved before the scene loads; here the fresh defaults
    // stay.
    virtual void SaveChoices() {}

    engine::GameObject* character() { return level().TpsPlayer; }
    // Stands the character a few steps short of a handle volume and walks it in with its own
    // controls, the stick pushed towards the handle, until `arrived` holds (at most 4 s).
    template <class Pred>
    bool WalkInto(engine::Transform* handle, engine::Transform* vehicle, Pred arrived) {
        // Works in the ground plane. The start lies 3 units beyond the handle, on the side away
        // from the vehicle's origin, so the walk does not lead through the vehicle: with the
        // vehicle at x 0 and the handle at x -2, the character starts at x -5. A handle straight
        // above the origin would give no direction to start in.
        engine::Vector3 target = handle->position();
        target.y = 0;
        engine::Vector3 away = target - vehicle->position();
        away.y = 0;
        StandAt(target + away.normalized() * 3);
        auto* walker = character()->GetComponent<packages::ThirdPersonController>();
        // 200 steps of 20 ms make up the 4 s. The condition is asked before each step, so a
        // character already inside the volume does not walk at all, and the direction is worked
        // out anew each time in case it gets pushed aside.
        for (int i = 0; i < 200 && !arrived(); ++i) {
            engine::Vector3 along = target - character()->transform()->position();
            along.y = 0;
            // The stick is read relative to the camera's heading, as a thumb would push it.
            if (engine::Transform* camera = walker->cameraTransform)
                along = engine::Quaternion::Inverse(engine::Quaternion::Euler(0, camera->eulerAngles().y, 0)) * along;
            // With the camera heading at 90 degrees, a target along world +x becomes (0, 0, 1)
            // here, which is the stick pushed fully forward. Normalizing keeps the push at full
            // strength right up to the handle.
            const engine::Vector3 d = along.normalized();
            walker->SetMoveInput({d.x, d.z});
            step();
        }
        // Let go after success and timeout alike, so no push is left over for whatever the test
        // does next.
        walker->ClearMoveInput();
        return arrived();
    }
    // Every drive reported to analytics so far, as (car, place).
    std::vector<std::pair<std::string, std::string>> Drives() {
        // Keeps the order of recording, so the latest drive is back() and the number of boardings
        // is size(). A record without a name yields an empty string and is passed over; the
        // parameters are read once the name has matched.
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& r : engine().Service<sdk::analytics::CustomEvents>().recorder().records())
            if (r.type == "custom" && r.fields.value("name", "") == "Drive")
                out.emplace_back(r.fields["parameters"].value("CarName", ""), r.fields["parameters"].value("Place", ""));
        return out;
    }
    // Finds the car only while it is parked under AllCars. Driving it clears its parent, so tests
    // fetch the pointer before getting in and keep it.
    engine::GameObject* CityCar() { return manager().AllCars->transform()->Find("CityCar")->gameObject(); }
    // Stands the character at a point and lets the physics report the contacts.
    void StandAt(const engine::Vector3& at) {
        // Transform and rigidbody are set together, so the physics does not go on from the old
        // place. The three steps, 60 ms, give time for leaving one trigger volume and entering
        // another to be reported.
        character()->transform()->SetPosition(at);
        if (auto* rb = character()->GetComponent<engine::Rigidbody>()) rb->SetPosition(at);
        step(3);
    }
    engine::GameObject* Button(const char* name) {
        return game::GameControl::Instance->transform()->Find(name)->gameObject();
    }
    // Searches the car panel alone. The boat and the helicopter have hold buttons of their own,
    // with some of the same names, under their panels.
    packages::HoldButton* HoldButton(const char* name) {
        return HudWidget(content::hudpath::CarControle)->transform()->Find(name)->GetComponent<packages::HoldButton>();
    }
    // Raises the click event directly and does not ask whether the button is visible. Where its
    // appearance matters, the test checks activeSelf() first.
    void Press(const char* name) { Button(name)->GetComponent<engine::Button>()->onClick.Invoke(); }
    void PressExit(const char* panel) {
        HudWidget(panel)->transform()->Find("ExitButton")->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Position may be off by 0.3 units and each angle by half a degree. DeltaAngle() handles the
    // wrap at 360: an x angle of 359.8 counts as 0.2 away from 0, where a plain comparison would
    // fail. Only the heading is taken from the exit point; pitch and roll must be zero even if the
    // point itself is tilted.
    void ExpectUprightAt(engine::Transform* exitPoint) {
        engine::Transform* body = character()->transform();
        EXPECT_LT((body->position() - exitPoint->position()).magnitude(), 0.3f);
        const engine::Vector3 e = body->eulerAngles();
        EXPECT_NEAR(engine::Mathf::DeltaAngle(e.x, 0), 0, 0.5f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(e.z, 0), 0, 0.5f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(e.y, exitPoint->eulerAngles().y), 0, 0.5f);
    }

    // One raised event: the mode it announced, and the mode the manager held at that moment. The
    // two differ while a switch is under way.
    struct Raised {
        PlayerStatus raisedWith;
        PlayerStatus statusThen;
    };
    std::vector<Raised> raised;
    engine::UIEvent<PlayerStatus>::ListenerId listener_ = 0;
};

TEST_F(VehicleHubTest, WalkToCityCarDriveItAndGetOut) {
    engine::GameObject* car = CityCar();
    // The point is given in the car's own space, 1.5 units to its side and 0.7 below its origin,
    // so it fits however the car is parked.
    StandAt(car->transform()->TransformPoint({-1.5f, -0.7f, 0}));
    EXPECT_EQ(manager().CurrentCar.get(), car);
    EXPECT_TRUE(Button("getInVehicle")->activeSelf());

    Press("getInVehicle");
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].raisedWith, PlayerStatus::CarDriving);
    // The event comes before the mode changes, so a listener has to go by the argument and not by
    // TpsStatus.
    EXPECT_EQ(raised[0].statusThen, PlayerStatus::ThirdPerson);
    step(2);  // 40 ms: still the old mode, though the body and camera already switched
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::ThirdPerson);
    EXPECT_FALSE(character()->activeSelf());
    EXPECT_EQ(level().DefultCamera.get(), manager().VehicleCamera.get());
    EXPECT_TRUE(Shown(content::hudpath::CarControle));
    EXPECT_TRUE(Shown(content::hudpath::BlankImage));
    // Brings the time since the press to 100 ms, past the wait of about 50 ms.
    step(3);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::CarDriving);
    EXPECT_EQ(manager().MapCanvasController->playerTransform.get(), car->transform());
    // While driven, the car is a root object; getting out puts it back under AllCars, as checked
    // further down.
    EXPECT_EQ(car->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Contains("Lamborghini_Aventador :City"));
    auto* controller = car->GetComponent<packages::CarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(controller->engineStarting() || controller->engineRunning());
    // Long enough for both the cover, which lifts after about a second, and the engine start.
    advance(1.1);
    EXPECT_FALSE(Shown(content::hudpath::BlankImage));
    EXPECT_TRUE(controller->engineRunning());

    // Drive it forward on the HUD's gas button, then stop it.
    const engine::Vector3 start = car->transform()->position();
    packages::HoldButton* gas = HoldButton("Gas");
    gas->Press();
    advance(2);
    gas->Release();
    EXPECT_GT(controller->speed(), 5);
    EXPECT_GT((car->transform()->position() - start).magnitude(), 3);
    // The handbrake, since a held brake at a standstill reverses.
    packages::HoldButton* handbrake = HoldButton("Handbrake");
    handbrake->Press();
    advance(6);
    handbrake->Release();
    EXPECT_LT(controller->speed(), 1);

    PressExit(content::hudpath::CarControle);
    // One step is enough for the parking itself: engine off, drag changed, character placed,
    // camera back. TpsStatus alone needs the longer wait below.
    step(1);
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(controller->engineRunning());
    // Parked on the ground: left dynamic, but held by heavy drag.
    auto* rb = car->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FLOAT_EQ(rb->drag(), 50);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0);
    ExpectUprightAt(car->GetComponent<game::VehicleProperties>()->TpsPosition);
    EXPECT_EQ(car->transform()->parent(), manager().AllCars->transform());
    EXPECT_EQ(level().DefultCamera.get(), level().TpsCamera.get());
    EXPECT_FALSE(manager().VehicleCamera->gameObject()->activeSelf());
    advance(0.1);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::ThirdPerson);
    EXPECT_EQ(manager().CurrentCar.get(), car);  // leaving a car keeps it selected
    EXPECT_FALSE(car->GetComponent<game::VehicleProperties>()->enabled());
    EXPECT_TRUE(car->GetComponent<game::VehicleProperties>()->ConeEffect->activeSelf());
}

TEST_F(VehicleHubTest, WalkFromTheCarHandleOntoABikeRideItAndGetOff) {
    std::vector<game::BikeProperties*> bikes = engine().FindObjectsOfType<game::BikeProperties>(true);
    ASSERT_GE(bikes.size(), 2u);
    game::BikeProperties* properties = bikes[0];
    engine::GameObject* bike = properties->gameObject();
    ASSERT_TRUE(properties->TpsTrigger);
    ASSERT_TRUE(properties->bikePos);

    StandAt(CityCar()->transform()->TransformPoint({-1.5f, -0.7f, 0}));
    EXPECT_TRUE(Button("getInVehicle")->activeSelf());
    // Goes straight from the car's volume into the bike's, so the contact ending and the one
    // beginning are handled close together. The car button must go off without the bike's
    // selection being lost. The trigger's origin is a unit higher than the spot the character is
    // put on.
    StandAt(properties->TpsTrigger->transform()->position() - engine::Vector3(0, 1, 0));
    EXPECT_EQ(manager().CurrentCar.get(), bike);
    EXPECT_FALSE(Button("getInVehicle")->activeSelf());
    EXPECT_TRUE(Button("getInBike")->activeSelf());

    Press("getInBike");
    step(1);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::ThirdPerson);
    EXPECT_FALSE(character()->activeSelf());
    // The handle volume is off during the ride and has to be switched on again on getting off, or
    // the bike could not be boarded a second time.
    EXPECT_FALSE(properties->TpsTrigger->activeSelf());
    advance(0.6);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::BikeDriving);
    EXPECT_TRUE(Shown(content::hudpath::BikeControles));
    EXPECT_TRUE(properties->Biker->activeSelf());

    PressExit(content::hudpath::BikeControles);
    step(1);
    // Checked one step after the press, before the mode has gone back: the character is already
    // standing beside the bike.
    EXPECT_LT((character()->transform()->position() - properties->bikePos->position()).magnitude(), 0.3f);
    advance(0.6);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::ThirdPerson);
    EXPECT_TRUE(character()->activeSelf());
    EXPECT_FALSE(Shown(content::hudpath::BikeControles));
    EXPECT_TRUE(properties->TpsTrigger->activeSelf());
    EXPECT_FALSE(properties->Biker->activeSelf());
}

TEST_F(VehicleHubTest, HelicopterFliesAndLeavingClearsTheSelection) {
    engine::GameObject* heli = engine().FindObjectOfType<game::HeliTrigger>()->gameObject();
    StandAt(heli->transform()->TransformPoint({-2.5f, 0, 0}));
    EXPECT_EQ(manager().CurrentCar.get(), heli);
    EXPECT_TRUE(Button("HeliGetIn")->activeSelf());

    Press("HeliGetIn");
    step(1);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::ThirdPerson);
    // The helicopter's camera is on before the mode changes, as with the other vehicles.
    EXPECT_TRUE(manager().HeliCamera->gameObject()->activeSelf());
    advance(0.1);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::Heli);
    EXPECT_TRUE(Shown(content::hudpath::HeliCanvas));
    EXPECT_TRUE(log.Contains("Small_Helicopter :City"));
    // Taken before the engine has done anything; the later heights are measured against it, so the
    // test does not depend on how high the landing place is.
    const float ground = heli->transform()->position().y;
    advance(2);  // the engine spools up and holds it; it must at least not fall through
    EXPECT_GE(heli->transform()->position().y, ground - 0.5f);
    // The panel's buttons fly it: up, then forward along its heading while turning.
    auto heliButton = [this](const char* name) {
        return HudWidget(content::hudpath::HeliCanvas)->transform()->Find(name)->GetComponent<packages::HoldButton>();
    };
    heliButton(content::heliButton::Up)->Press();
    advance(2);
    heliButton(content::heliButton::Up)->Release();
    EXPECT_GT(heli->transform()->position().y, ground + 5);
    const engine::Vector3 hover = heli->transform()->position();
    const float heading = heli->transform()->eulerAngles().y;
    heliButton(content::heliButton::Forward)->Press();
    heliButton(content::heliButton::TurnRight)->Press();
    advance(2);
    heliButton(content::heliButton::Forward)->Release();
    heliButton(content::heliButton::TurnRight)->Release();
    EXPECT_GT((heli->transform()->position() - hover).magnitude(), 5);
    // DeltaAngle() gives a signed turn, positive to the right, and copes with passing 360: from
    // 350 to 30 degrees is a turn of 40.
    EXPECT_GT(engine::Mathf::DeltaAngle(heading, heli->transform()->eulerAngles().y), 20);
    heliButton(content::heliButton::Down)->Press();
    // Sinks for at most 1000 steps, or 20 s, and stops as soon as the height is within 0.3 of the
    // ground, so a helicopter that never lands fails the check below and does not hang the test.
    for (int i = 0; i < 1000 && heli->transform()->position().y > ground + 0.3f; ++i) step();
    // Down is held for another second, so the landing is complete before the exit is pressed.
    advance(1);
    heliButton(content::heliButton::Down)->Release();
    EXPECT_LT(heli->transform()->position().y, ground + 0.3f);

    PressExit(content::hudpath::HeliCanvas);
    step(1);
    ExpectUprightAt(heli->GetComponent<game::HeliTrigger>()->TPSPositionForHeli);
    // Unlike a car, which stays in CurrentCar after the exit, the helicopter is deselected.
    EXPECT_FALSE(manager().CurrentCar);
    advance(0.1);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::ThirdPerson);
    EXPECT_FALSE(Shown(content::hudpath::HeliCanvas));
}

// Boarding the wheel takes longer than the other vehicles: the mode is still the old one at 0.3 s
// and has changed by 0.6 s. Getting off has no such delay, and 0.1 s is enough. CurrentCar is set
// by hand, in place of walking up to the wheel.
TEST_F(VehicleHubTest, FerrisWheelWaitsHalfASecond) {
    auto* wheel = engine().FindObjectOfType<game::WheelController>(true);
    manager().CurrentCar = wheel->gameObject();
    manager().SitOnwheel();
    advance(0.3);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::ThirdPerson);
    advance(0.3);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::WheelMode);
    EXPECT_TRUE(wheel->enabled());
    manager().LevaeWheel();
    advance(0.1);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::ThirdPerson);
    EXPECT_TRUE(character()->activeSelf());
}

TEST_F(VehicleHubTest, PhoneDeliveryWhileDrivingOnlyStoresTheChoice) {
    // The scene's own templates, which deliver on foot: only the mode keeps them back.
    ASSERT_GE(manager().ForMobileCar.size(), 2u);
    // The mode is set directly, without boarding anything. The choice is saved before the mode is
    // considered, so GetMobileCar() returns 1 although no car appears; the same call on foot then
    // creates one.
    manager().TpsStatus = PlayerStatus::CarDriving;
    manager().ForMobileCars(1);
    EXPECT_EQ(game::PrefsManager::GetMobileCar(), 1);
    EXPECT_FALSE(manager().DefaultRewardedCar);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    manager().TpsStatus = PlayerStatus::ThirdPerson;
    manager().ForMobileCars(1);
    EXPECT_TRUE(manager().DefaultRewardedCar);
}

TEST_F(VehicleHubTest, PhoneDeliveryWithAnOutOfRangeChoiceCreatesNothing) {
    // Emptying the list puts 3 out of range whatever the scene holds. The choice must be refused
    // with a log line before a template is looked up.
    manager().ForMobileCar.clear();
    manager().ForMobileCars(3);
    EXPECT_FALSE(manager().DefaultRewardedCar);
    EXPECT_TRUE(log.Contains("GetByMobile: no vehicle 3"));
}

TEST_F(VehicleHubTest, CarLeftInTheAirIsHeldThenDroppedLevel) {
    engine::GameObject* car = CityCar();
    auto* rb = car->GetComponent<engine::Rigidbody>();
    manager().CurrentCar = car;
    manager().GetInVehicle();
    // Lets the mode change and the engine start finish, so the exit below is made from a car that
    // is really being driven.
    advance(1.2);
    // Thrown up off the road, rolled over to one side.
    const engine::Vector3 high = car->transform()->position() + engine::Vector3(0, 8, 0);
    const engine::Quaternion rolled = engine::Quaternion::Euler(0, 30, 25);
    car->transform()->SetPositionAndRotation(high, rolled);
    // The body is moved along with the transform, and a step follows so that the car is in the air
    // for the physics as well before the exit is pressed.
    rb->SetPosition(high);
    rb->SetRotation(rolled);
    step();

    PressExit(content::hudpath::CarControle);
    step();
    // Leaving a car in the air makes it kinematic first, where one on the ground stays dynamic. It
    // is still held at about 0.42 s and released by 0.62 s, so the hold lasts roughly half a
    // second.
    EXPECT_TRUE(rb->isKinematic());
    advance(0.4);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_NEAR(car->transform()->position().y, high.y, 0.05f);  // held where it was left
    advance(0.2);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FLOAT_EQ(rb->drag(), 5);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.05f);
    // The roll of 25 degrees is taken out on release while the heading of 30 is kept, so the car
    // comes down on its wheels facing the way it was left.
    const engine::Vector3 e = car->transform()->eulerAngles();
    EXPECT_NEAR(engine::Mathf::DeltaAngle(e.z, 0), 0, 0.5f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(e.y, 30), 0, 0.5f);
    EXPECT_TRUE(log.Contains("Grounded StartDebugging...."));
    // At that speed the 8 units take about four seconds, so six leave some margin.
    advance(6);  // drag 5 holds the fall to about 2 m/s
    EXPECT_LT(car->transform()->position().y, 1.5f);  // fell back onto the road
    // The hub switched the component off, so its ground test (and the freeze after it) waits.
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FALSE(log.Contains("Grounded is true"));
}

TEST_F(VehicleHubTest, PhoneDeliveryDropsADrivableCarAheadThatFirstReportsMobile) {
    ASSERT_GE(manager().ForMobileCar.size(), 2u);
    engine::Transform* body = character()->transform();
    // Worked out before the call, from where the character stands and looks: 7 units ahead and 7
    // up. No step is made before the comparison, so the car has not begun to fall.
    const engine::Vector3 expected = body->position() + body->forward() * 7 + engine::Vector3::up() * 7;
    manager().ForMobileCars(1);
    engine::GameObject* car = manager().DefaultRewardedCar;
    ASSERT_NE(car, nullptr);
    EXPECT_LT((car->transform()->position() - expected).magnitude(), 0.1f);
    EXPECT_EQ(game::PrefsManager::GetMobileCar(), 1);
    EXPECT_TRUE(log.Contains("GetByMobileMonster_Car"));
    bool reported = false;
    // The delivery is reported as an event of its own, named Mobile, apart from the Drive event
    // that follows on getting in.
    for (const auto& r : engine().Service<sdk::analytics::CustomEvents>().recorder().records())
        reported |= r.fields.value("name", "") == "Mobile" && r.fields["parameters"].value("GetbyMobile", "") == "Monster_Car";
    EXPECT_TRUE(reported);
    auto* properties = car->GetComponent<game::VehicleProperties>();
    EXPECT_FALSE(properties->IsOnInterSitail);
    EXPECT_FALSE(properties->ConeEffect->activeSelf());

    // A free fall of 7 units takes about 1.2 s at normal gravity, so two seconds also cover the
    // landing. The car must be down before the handle is used, as the character stands on the
    // road.
    advance(2);  // it drops onto the road
    EXPECT_LT(car->transform()->position().y, 0.5f);
    StandAt(car->transform()->Find("Carhandle")->position());
    EXPECT_EQ(manager().CurrentCar.get(), car);
    Press("getInVehicle");
    advance(0.1);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::CarDriving);
    const auto drives = Drives();
    ASSERT_FALSE(drives.empty());
    // The second value tells where the car came from: Mobile for a delivered one, City for those
    // standing in the scene.
    EXPECT_EQ(drives.back(), std::make_pair(std::string("Monster_Car"), std::string("Mobile")));
    advance(1.1);
    const engine::Vector3 start = car->transform()->position();
    HoldButton("Gas")->Press();
    advance(2);
    HoldButton("Gas")->Release();
    EXPECT_GT((car->transform()->position() - start).magnitude(), 3);
}

TEST_F(VehicleHubTest, WalkingIntoABinKnocksItOverOntoTheGround) {
    engine::GameObject* bin = engine().FindObjectOfType<game::AddRigidbody>()->gameObject();
    const engine::Vector3 stood = bin->transform()->position();
    // Close enough to touch the bin. The contact is what gives it a rigidbody, so the body is
    // asked for after this step and not before.
    StandAt(stood + engine::Vector3(-0.3f, 0, 0));
    auto* body = bin->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 50);
    // The character is moved well away, so the bin comes to rest by itself and is not propped up
    // or pushed on.
    StandAt(stood + engine::Vector3(-10, 0, 0));
    advance(2);
    EXPECT_GT(bin->transform()->position().y, -0.1f);  // resting on the road, not through it
}

TEST_F(VehicleHubTest, CoinPaysTenAndComesBackFiveSecondsLater) {
    auto* properties = CityCar()->GetComponent<game::VehicleProperties>();
    engine::Collider* coin = nullptr;
    // Without a break the last matching collider is used; any coin will do, since each check is
    // made on the one that was picked.
    for (engine::Collider* c : engine().FindObjectsOfType<engine::Collider>())
        if (c->gameObject()->CompareTag("Coin")) coin = c;
    ASSERT_NE(coin, nullptr);
    const int before = game::PrefsManager::GetCoinsValue();
    // The handler is called directly, so nothing in the engine keeps it from running while the
    // component is off. The refusal has to come from the handler itself.
    properties->SetEnabled(false);  // as a car left standing on the ground
    properties->OnTriggerEnter(coin);
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), before) << "a car with its component off takes no coin";
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    properties->SetEnabled(true);
    properties->OnTriggerEnter(coin);
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), before + 10);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    // The checks at 4.9 and 5.1 seconds enclose the moment of return. A coin that stayed hidden,
    // or came back at once, would fail one of them.
    advance(4.9);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    advance(0.2);
    EXPECT_TRUE(coin->gameObject()->activeSelf());
}

// Open world: the player's own garage car stands beside the spawn.
class OpenWorldHubTest : public VehicleHubTest {
protected:
    // The mode has to be saved before the scene loads, or the own garage car would not be standing
    // there.
    void SaveChoices() override { game::PrefsManager::SetGameMode("free"); }

    // Names the missing child in the failure message, so a renamed handle is recognised at once.
    engine::Transform* Find(engine::GameObject* vehicle, const char* child) {
        engine::Transform* t = vehicle->transform()->Find(child);
        EXPECT_NE(t, nullptr) << child;
        return t;
    }
    // The switch's visible half happened at once; the mode flips only after its wait.
    void ExpectModeAfterWait(PlayerStatus from, PlayerStatus to, double waitSeconds) {
        // Time is counted from the press, so no step may be made between the press and this call.
        // With steps of 0.02 s, a wait of 0.05 is checked at about 0.03 and 0.07 s, and one of 0.5
        // at about 0.48 and 0.52 s.
        advance(waitSeconds - kDt);
        EXPECT_EQ(manager().TpsStatus, from) << "still the old mode just before the wait ends";
        advance(0.04);
        EXPECT_EQ(manager().TpsStatus, to);
    }
    // The state each ride has to leave behind before the next can begin: mode, character, camera,
    // walking controls and the map's target. One of them left on the vehicle would disturb the
    // following leg.
    void ExpectOnFoot() {
        EXPECT_EQ(manager().TpsStatus, PlayerStatus::ThirdPerson);
        EXPECT_TRUE(character()->activeSelf());
        EXPECT_TRUE(level().TpsCamera->gameObject()->activeSelf());
        EXPECT_EQ(level().DefultCamera.get(), level().TpsCamera.get());
        EXPECT_TRUE(Shown(content::hudpath::TpsControls));
        EXPECT_EQ(manager().MapCanvasController->playerTransform.get(), character()->transform());
    }
    void ExpectDrive(const std::string& car, const std::string& place) {
        const auto drives = Drives();
        // Stops this helper before back() could be used on an empty list; the calling test goes
        // on.
        ASSERT_FALSE(drives.empty());
        EXPECT_EQ(drives.back(), std::make_pair(car, place));
    }
};

// The rides share one scene and one character, so each leg starts from what the last one left. A
// leg is built the same way throughout: walk to the handle, press, check what switches at once,
// wait for the mode, move, leave, and check the walking state.
TEST_F(OpenWorldHubTest, WalkToEveryKindOfVehicleGetInMoveAndGetOut) {
    engine::InputState& input = engine().Service<engine::InputState>();
    namespace path = content::hudpath;

    // The own garage car, with the fuel gauge.
    engine::GameObject* own = level().SelectedPlayer;
    ASSERT_TRUE(own && own->activeInHierarchy());
    ASSERT_TRUE(WalkInto(Find(own, "Carhandle"), own->transform(), [&] { return Button("getInVehicle")->activeSelf(); }));
    EXPECT_EQ(manager().CurrentCar.get(), own);
    Press("getInVehicle");
    EXPECT_FALSE(character()->activeSelf());
    EXPECT_EQ(level().DefultCamera.get(), manager().VehicleCamera.get());
    EXPECT_TRUE(Shown(path::CarControle));
    EXPECT_TRUE(hud().FuelBarObject->activeSelf());
    ExpectModeAfterWait(PlayerStatus::ThirdPerson, PlayerStatus::CarDriving, 0.05);
    ExpectDrive("Porsche911", "FirstView");
    auto* controller = own->GetComponent<packages::CarController>();
    // Uses the car's own delay plus a margin, so the test still fits if the engine start is made
    // longer or shorter.
    advance(controller->engineStartDelay + 0.1);
    const engine::Vector3 from = own->transform()->position();
    HoldButton("Gas")->Press();
    advance(2);
    HoldButton("Gas")->Release();
    EXPECT_GT((own->transform()->position() - from).magnitude(), 3);
    // Burning fuel: the gauge and the saved level follow the tank.
    EXPECT_LT(hud().fuelBar->fillAmount(), 1);
    // Two seconds of gas burn something, but less than a tenth of the tank. The bounds 0.9 and 1
    // catch a gauge that does not move as well as one that drops at once. The saved level is kept
    // under the car's name.
    EXPECT_GT(hud().fuelBar->fillAmount(), 0.9f);
    EXPECT_LT(game::PrefsManager::GetFuel("Porsche911"), controller->fuelTankCapacity);
    HoldButton("Handbrake")->Press();
    advance(3);
    HoldButton("Handbrake")->Release();
    PressExit(path::CarControle);
    ExpectUprightAt(own->GetComponent<game::VehicleProperties>()->TpsPosition);
    EXPECT_FLOAT_EQ(own->GetComponent<engine::Rigidbody>()->drag(), 50);
    ExpectModeAfterWait(PlayerStatus::CarDriving, PlayerStatus::ThirdPerson, 0.05);
    ExpectOnFoot();

    // The city car.
    engine::GameObject* city = CityCar();
    // Waits for the selection and not for the button: both cars use getInVehicle, and the own car
    // stays in CurrentCar after it is left, so the button alone could not tell which car is meant.
    ASSERT_TRUE(WalkInto(Find(city, "Carhandle"), city->transform(), [&] { return manager().CurrentCar.get() == city; }));
    Press("getInVehicle");
    ExpectModeAfterWait(PlayerStatus::ThirdPerson, PlayerStatus::CarDriving, 0.05);
    ExpectDrive("Lamborghini_Aventador", "City");
    advance(1.1);
    HoldButton("Gas")->Press();
    advance(1.5);
    HoldButton("Gas")->Release();
    EXPECT_GT(city->GetComponent<packages::CarController>()->speed(), 5);
    // Left while still rolling, with no handbrake first; the character must be put upright at the
    // exit point all the same.
    PressExit(path::CarControle);
    ExpectUprightAt(city->GetComponent<game::VehicleProperties>()->TpsPosition);
    advance(0.1);
    ExpectOnFoot();

    // A motorbike.
    game::BikeProperties* bikeProperties = engine().FindObjectsOfType<game::BikeProperties>(true).at(0);
    engine::GameObject* bike = bikeProperties->gameObject();
    ASSERT_TRUE(WalkInto(bikeProperties->TpsTrigger->transform(), bike->transform(),
                         [&] { return Button("getInBike")->activeSelf(); }));
    Press("getInBike");
    EXPECT_EQ(level().DefultCamera.get(), manager().BikeCam.get());
    EXPECT_TRUE(Shown(path::BikeControles));
    ExpectModeAfterWait(PlayerStatus::ThirdPerson, PlayerStatus::BikeDriving, 0.05);
    // The expected name comes from the bike's own id, so it does not matter which bike the search
    // returns first.
    ExpectDrive(game::NameOf(bike->GetComponent<game::PlayerId>()->CarIdByName), "City");
    advance(1);
    // Ridden on the HUD's shared bike buttons.
    const engine::Vector3 parked = bike->transform()->position();
    auto* accelerate = HudWidget("Panels/BikeControles/Accelerate")->GetComponent<game::Velomark::UiButton_Velomark>();
    // The flag stands for a finger on the button: it stays set, and the bike accelerates, until it
    // is cleared.
    accelerate->isPressed = true;
    advance(1.5);
    accelerate->isPressed = false;
    EXPECT_GT(bike->GetComponent<game::Velomark::VelomarkBikeController>()->currentSpeed, 3);
    EXPECT_GT((bike->transform()->position() - parked).magnitude(), 3);
    advance(2);
    PressExit(path::BikeControles);
    ExpectUprightAt(bikeProperties->bikePos);
    advance(0.1);
    ExpectOnFoot();

    // The helicopter keeps the walking rig as the rendering camera.
    engine::GameObject* heli = engine().FindObjectOfType<game::HeliTrigger>()->gameObject();
    ASSERT_TRUE(WalkInto(Find(heli, "HeliTrigger"), heli->transform(), [&] { return Button("HeliGetIn")->activeSelf(); }));
    Press("HeliGetIn");
    EXPECT_TRUE(manager().HeliCamera->gameObject()->activeSelf());
    // HeliCamera is switched on, but DefultCamera still names the walking rig. For cars, the bike
    // and the boat it changes to the vehicle's camera.
    EXPECT_EQ(level().DefultCamera.get(), level().TpsCamera.get());
    ExpectModeAfterWait(PlayerStatus::ThirdPerson, PlayerStatus::Heli, 0.05);
    EXPECT_TRUE(Shown(path::HeliCanvas));
    ExpectDrive("Small_Helicopter", "City");
    advance(1);
    // Up on its panel's hold button, and down again to land.
    auto* up = HudWidget("Panels/HeliCanvas/Up")->GetComponent<packages::HoldButton>();
    auto* down = HudWidget("Panels/HeliCanvas/Down")->GetComponent<packages::HoldButton>();
    const float ground = heli->transform()->position().y;
    up->Press();
    advance(3);
    up->Release();
    EXPECT_GT(heli->transform()->position().y, ground + 5);
    down->Press();
    // The limit is 1200 steps, or 24 s; the check after the loop fails if the ground has not been
    // reached by then.
    for (int i = 0; i < 60 * 20 && heli->transform()->position().y > ground + 0.3f; ++i) step();
    down->Release();
    EXPECT_LT(heli->transform()->position().y, ground + 0.3f);
    advance(1);
    PressExit(path::HeliCanvas);
    ExpectUprightAt(heli->GetComponent<game::HeliTrigger>()->TPSPositionForHeli);
    EXPECT_FALSE(manager().HeliCamera->gameObject()->activeSelf());
    advance(0.1);
    ExpectOnFoot();

    // The boat, on the water on its wheels; no fuel gauge.
    auto* boatHandler = engine().FindObjectOfType<game::DriverPositionHandler>(true);
    engine::GameObject* boat = boatHandler->gameObject();
    ASSERT_TRUE(WalkInto(Find(boat, "BoatHandle"), boat->transform(), [&] { return Button("BoatButton")->activeSelf(); }));
    Press("BoatButton");
    EXPECT_EQ(level().DefultCamera.get(), manager().VehicleCamera.get());
    EXPECT_TRUE(Shown(path::BoatControles));
    // The gauge was on for the own car earlier in this test, so here it must have been switched
    // off.
    EXPECT_FALSE(hud().FuelBarObject->activeSelf());
    EXPECT_TRUE(boatHandler->Driver->activeSelf());
    ExpectModeAfterWait(PlayerStatus::ThirdPerson, PlayerStatus::Boatmode, 0.05);
    ExpectDrive("Water_Boat", "City");
    advance(2.5);  // dropped onto the water, settled and the engine started
    EXPECT_TRUE(boatHandler->Grounded);
    const engine::Vector3 moored = boat->transform()->position();
    // The boat drives from its own panel's gas, not the hidden car panel's.
    auto* boatController = boat->GetComponent<packages::CarController>();
    engine::Transform* boatPanel = HudWidget(path::BoatControles)->transform();
    // The boat has the same type of controller as the cars, so its controls must point to the boat
    // panel. With the car panel's, the gas pressed below would have no effect.
    EXPECT_EQ(boatController->controls.get(), boatPanel->gameObject()->GetComponent<packages::CarControls>());
    auto* boatGas = boatPanel->Find("Gas")->GetComponent<packages::HoldButton>();
    boatGas->Press();
    // Runs for at most 8 s and stops once the speed needed for the spray is reached. The extra
    // step after it lets the boat react to a speed reached in the last one.
    for (int i = 0; i < 400 && boatController->speed() < 32; ++i) step();
    step();
    // Fast on the water: the spray plays.
    ASSERT_FALSE(boatHandler->AllParticals.empty());
    EXPECT_TRUE(boatHandler->AllParticals[0]->isPlaying());
    boatGas->Release();
    // The keys drive it too.
    input.SetAxis("Vertical", -1);
    // Slows down to 10 and no further, for at most 4 s: holding the brake at a standstill would
    // start the boat in reverse.
    for (int i = 0; i < 200 && boatController->speed() > 10; ++i) step();
    // Cleared before the exit, since the axis belongs to the shared input service and would stay
    // pushed for the rest of the test.
    input.ClearAxis("Vertical");
    EXPECT_LE(boatController->speed(), 10);
    EXPECT_GT((boat->transform()->position() - moored).magnitude(), 3);
    EXPECT_GT(boat->transform()->position().y, 0.5f);  // afloat, above the ground
    PressExit(path::BoatControles);
    ExpectUprightAt(boatHandler->Tpspos);
    // Left afloat: frozen where it floats.
    EXPECT_EQ(boat->GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(boatHandler->Driver->activeSelf());
    advance(0.1);
    ExpectOnFoot();
    EXPECT_FALSE(boatHandler->enabled());

    // The train runs along its track.
    auto* train = manager().Train.get();
    auto* trainManager = train->GetComponent<packages::TrainManager>();
    ASSERT_TRUE(WalkInto(Find(train, "TrainHandle"), train->transform(), [&] { return Button("GEtInTrain")->activeSelf(); }));
    Press("GEtInTrain");
    EXPECT_TRUE(manager().TrainCamera->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(path::TrainControles));
    ExpectModeAfterWait(PlayerStatus::ThirdPerson, PlayerStatus::Trainmode, 0.05);
    ExpectDrive("Train", "City");
    // Taken after boarding and before time passes; no gas is pressed for the train, which has to
    // move off by itself.
    const engine::Vector3 station = train->transform()->position();
    advance(3);
    EXPECT_GT((train->transform()->position() - station).magnitude(), 3);
    PressExit(path::TrainControles);
    EXPECT_FALSE(trainManager->isRunning());
    // The exit point is read after the ride, so it is compared where the train has stopped and not
    // where it was boarded.
    ExpectUprightAt(trainManager->exitPoint);
    advance(0.1);
    ExpectOnFoot();

    // The ferris wheel turns while ridden and leaves the player where they boarded.
    auto* wheel = engine().FindObjectOfType<game::WheelController>(true);
    ASSERT_TRUE(WalkInto(Find(wheel->gameObject(), "WheelForFun"), wheel->transform(),
                         [&] { return Button("wheelbutton")->activeSelf(); }));
    // Remembered before boarding, because the wheel has no exit point to compare with: the
    // character has to be back at this spot afterwards.
    const engine::Vector3 boarded = character()->transform()->position();
    Press("wheelbutton");
    EXPECT_TRUE(wheel->Camera->activeSelf());
    EXPECT_TRUE(Shown(path::WheelControles));
    // Ten times the wait of the other vehicles.
    ExpectModeAfterWait(PlayerStatus::ThirdPerson, PlayerStatus::WheelMode, 0.5);
    ExpectDrive("FerrisWheel", "City");
    const engine::Quaternion before = wheel->wheel->rotation();
    advance(1);
    // The angle between two rotations does not depend on the axis the wheel turns about, and it is
    // never negative, so either direction of turning passes.
    EXPECT_GT(engine::Quaternion::Angle(before, wheel->wheel->rotation()), 1);
    PressExit(path::WheelControles);
    EXPECT_FALSE(wheel->Camera->activeSelf());
    advance(0.1);
    ExpectOnFoot();
    EXPECT_LT((character()->transform()->position() - boarded).magnitude(), 0.5f);

    // Own car, city car, motorbike, helicopter, boat, train and ferris wheel: one report for each
    // boarding. A second report for a ride, or one made on getting out, would raise the count.
    EXPECT_EQ(Drives().size(), 7u);
}

}  // namespace
}  // namespace gameplaytest
