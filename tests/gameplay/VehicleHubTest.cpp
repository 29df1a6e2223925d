#include <cmath>
#include <vector>

#include "content/gameplay/WorldVehicles.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GameControl.h"
#include "game/gameplay/WheelController.h"
#include "game/progress/PrefsManager.h"
#include "game/vehicles/BikeProperties.h"
#include "game/vehicles/HeliTrigger.h"
#include "game/vehicles/VehicleProperties.h"
#include "packages/car/CarController.h"
#include "packages/helicopter/HoldButton.h"
#include "gameplay/GamePlayFixture.h"

namespace gameplaytest {
namespace {

using game::PlayerStatus;

class VehicleHubTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        FreshInstall();
        LoadAndSettle();
        listener_ = game::GameManager::OnVehicleInteraction.AddListener(
            [this](PlayerStatus s) { raised.push_back({s, manager().TpsStatus}); });
    }
    void TearDown() override {
        game::GameManager::OnVehicleInteraction.RemoveListener(listener_);
        GamePlayTest::TearDown();
    }

    engine::GameObject* character() { return level().TpsPlayer; }
    engine::GameObject* CityCar() { return manager().AllCars->transform()->Find("CityCar")->gameObject(); }
    // Stands the character at a point and lets the physics report the contacts.
    void StandAt(const engine::Vector3& at) {
        character()->transform()->SetPosition(at);
        if (auto* rb = character()->GetComponent<engine::Rigidbody>()) rb->SetPosition(at);
        step(3);
    }
    engine::GameObject* Button(const char* name) {
        return game::GameControl::Instance->transform()->Find(name)->gameObject();
    }
    packages::HoldButton* HoldButton(const char* name) {
        return HudWidget(content::hudpath::CarControle)->transform()->Find(name)->GetComponent<packages::HoldButton>();
    }
    void Press(const char* name) { Button(name)->GetComponent<engine::Button>()->onClick.Invoke(); }
    void PressExit(const char* panel) {
        HudWidget(panel)->transform()->Find("ExitButton")->GetComponent<engine::Button>()->onClick.Invoke();
    }
    void ExpectUprightAt(engine::Transform* exitPoint) {
        engine::Transform* body = character()->transform();
        EXPECT_LT((body->position() - exitPoint->position()).magnitude(), 0.3f);
        const engine::Vector3 e = body->eulerAngles();
        EXPECT_NEAR(engine::Mathf::DeltaAngle(e.x, 0), 0, 0.5f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(e.z, 0), 0, 0.5f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(e.y, exitPoint->eulerAngles().y), 0, 0.5f);
    }

    struct Raised {
        PlayerStatus raisedWith;
        PlayerStatus statusThen;
    };
    std::vector<Raised> raised;
    engine::UIEvent<PlayerStatus>::ListenerId listener_ = 0;
};

TEST_F(VehicleHubTest, WalkToCityCarDriveItAndGetOut) {
    engine::GameObject* car = CityCar();
    StandAt(car->transform()->TransformPoint({-1.5f, -0.7f, 0}));
    EXPECT_EQ(manager().CurrentCar.get(), car);
    EXPECT_TRUE(Button("getInVehicle")->activeSelf());

    Press("getInVehicle");
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].raisedWith, PlayerStatus::CarDriving);
    EXPECT_EQ(raised[0].statusThen, PlayerStatus::ThirdPerson);
    step(2);  // 40 ms: still the old mode, though the body and camera already switched
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::ThirdPerson);
    EXPECT_FALSE(character()->activeSelf());
    EXPECT_EQ(level().DefultCamera.get(), manager().VehicleCamera.get());
    EXPECT_TRUE(Shown(content::hudpath::CarControle));
    EXPECT_TRUE(Shown(content::hudpath::BlankImage));
    step(3);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::CarDriving);
    EXPECT_EQ(manager().MapCanvasController->playerTransform.get(), car->transform());
    EXPECT_EQ(car->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Contains("Lamborghini_Aventador :City"));
    auto* controller = car->GetComponent<packages::CarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(controller->engineStarting() || controller->engineRunning());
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
    advance(4);
    handbrake->Release();
    EXPECT_LT(controller->speed(), 1);

    PressExit(content::hudpath::CarControle);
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
    StandAt(properties->TpsTrigger->transform()->position() - engine::Vector3(0, 1, 0));
    EXPECT_EQ(manager().CurrentCar.get(), bike);
    EXPECT_FALSE(Button("getInVehicle")->activeSelf());
    EXPECT_TRUE(Button("getInBike")->activeSelf());

    Press("getInBike");
    step(1);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::ThirdPerson);
    EXPECT_FALSE(character()->activeSelf());
    EXPECT_FALSE(properties->TpsTrigger->activeSelf());
    advance(0.6);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::BikeDriving);
    EXPECT_TRUE(Shown(content::hudpath::BikeControles));
    EXPECT_TRUE(properties->Biker->activeSelf());

    PressExit(content::hudpath::BikeControles);
    step(1);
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
    EXPECT_TRUE(manager().HeliCamera->gameObject()->activeSelf());
    advance(0.1);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::Heli);
    EXPECT_TRUE(Shown(content::hudpath::HeliCanvas));
    EXPECT_TRUE(log.Contains("Small_Helicopter :City"));
    const float ground = heli->transform()->position().y;
    advance(4);  // the engine spools up and holds it; it must at least not fall through
    EXPECT_GE(heli->transform()->position().y, ground - 0.5f);

    PressExit(content::hudpath::HeliCanvas);
    step(1);
    ExpectUprightAt(heli->GetComponent<game::HeliTrigger>()->TPSPositionForHeli);
    EXPECT_FALSE(manager().CurrentCar);
    advance(0.1);
    EXPECT_EQ(manager().TpsStatus, PlayerStatus::ThirdPerson);
    EXPECT_FALSE(Shown(content::hudpath::HeliCanvas));
}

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
    manager().ForMobileCar = {"NoSuchTemplate"};
    manager().TpsStatus = PlayerStatus::CarDriving;
    manager().ForMobileCars(0);
    EXPECT_EQ(game::PrefsManager::GetMobileCar(), 0);
    EXPECT_FALSE(manager().DefaultRewardedCar);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(VehicleHubTest, PhoneDeliveryWithAnOutOfRangeChoiceCreatesNothing) {
    manager().ForMobileCar.clear();
    manager().ForMobileCars(3);
    EXPECT_FALSE(manager().DefaultRewardedCar);
    EXPECT_TRUE(log.Contains("GetByMobile: no vehicle 3"));
}

TEST_F(VehicleHubTest, CoinPaysTenAndComesBackFiveSecondsLater) {
    auto* properties = CityCar()->GetComponent<game::VehicleProperties>();
    engine::Collider* coin = nullptr;
    for (engine::Collider* c : engine().FindObjectsOfType<engine::Collider>())
        if (c->gameObject()->CompareTag("Coin")) coin = c;
    ASSERT_NE(coin, nullptr);
    const int before = game::PrefsManager::GetCoinsValue();
    properties->OnTriggerEnter(coin);
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), before + 10);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    advance(4.9);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    advance(0.2);
    EXPECT_TRUE(coin->gameObject()->activeSelf());
}

}  // namespace
}  // namespace gameplaytest
