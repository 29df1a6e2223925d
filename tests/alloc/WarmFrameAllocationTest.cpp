#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/gameplay/GamePlayScene.h"
#include "content/gameplay/HudTemplate.h"
#include "diagnostics/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/store/PlayerPrefs.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/LevelTriggerCaller.h"
#include "game/missions/MissionManger.h"
#include "game/motorbike/UiButton_Velomark.h"
#include "game/progress/GameConstant.h"
#include "game/vehicles/BikeProperties.h"
#include "game/vehicles/HeliTrigger.h"
#include "packages/car/CarController.h"
#include "packages/helicopter/HoldButton.h"

// This executable counts heap allocations (it links the counter that replaces operator new),
// so a frame that allocates once warm fails here: the GamePlay scene in each mode of play,
// saved to a real directory so the autosave's snapshots count too.
namespace {

using engine::GameObject;
using engine::Transform;

constexpr float kDt = 1.f / 60;

class WarmFrames : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::LayerMask::ResetNames();
        std::string pattern = (std::filesystem::temp_directory_path() / "citydrive-alloc-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        engine::EngineOptions options;
        options.seed = 7;
        options.saveDirectory = directory_;
        engine_ = std::make_unique<engine::Engine>(options);
        content::RegisterGamePlay(*engine_);
        engine::PlayerPrefs::SetString("GameMode", "free");
        ASSERT_TRUE(engine_->LoadScene(content::kGamePlayScene));
        Run(60);
        ASSERT_TRUE(game::GameManager::Instance);
    }
    void TearDown() override {
        engine_.reset();
        engine::Log::SetSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(directory_, ec);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Step(kDt);
    }
    // Allocations in `frames` frames after `warm` frames of the same play.
    std::uint64_t AllocationsOver(int warm, int frames) {
        Run(warm);
        // What the warm frames changed is saved before the count: on a loaded machine the
        // store's thread finishes late, and the save that follows it would fall in the count
        // (its file work is the store thread's, not a frame's).
        engine_->prefs().Flush();
        if (engine_->prefs().dirty()) engine_->prefs().Save();
        const std::uint64_t before = diagnostics::allocationCount();
        // Where from, if any: the first few allocations print their stacks.
        diagnostics::printAllocationStacks(6);
        Run(frames);
        diagnostics::printAllocationStacks(0);
        const std::uint64_t count = diagnostics::allocationCount() - before;
        return count;
    }

    game::GameManager& hub() { return *game::GameManager::Instance; }
    Transform* Hud(const std::string& path) {
        return game::UiManagerObject::instance->transform()->Find(path);
    }
    void Hold(const std::string& panel, const char* button) {
        Transform* t = Hud(panel + "/" + button);
        ASSERT_TRUE(t) << panel << "/" << button;
        if (auto* hold = t->GetComponent<packages::HoldButton>())
            hold->Press();
        else if (auto* bike = t->GetComponent<game::Velomark::UiButton_Velomark>())
            bike->isPressed = true;
        else
            FAIL() << "no hold button at " << panel << "/" << button;
    }
    // Somewhere open, pointing north, so a few seconds of play meet nothing.
    void PlaceInTheOpen(GameObject* vehicle) {
        Transform* t = vehicle->transform();
        t->SetPositionAndRotation({110, t->position().y, 170}, engine::Quaternion::identity());
    }

    std::string directory_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(WarmFrames, WalkingAllocatesNothing) {
    auto& input = engine_->Service<engine::InputState>();
    input.SetAxis("Vertical", 1);
    input.SetAxis("Horizontal", 0.3f);
    // Warm means the scene's screen report has gone out (3.5 s after it shows) and the road
    // traffic has placed every car of its pool once.
    EXPECT_EQ(AllocationsOver(600, 600), 0u);
}

TEST_F(WarmFrames, DrivingAllocatesNothing) {
    Transform* city = hub().AllCars->transform()->Find("CityCar");
    ASSERT_TRUE(city);
    PlaceInTheOpen(city->gameObject());
    hub().CurrentCar = city->gameObject();
    hub().GetInVehicle();
    city->GetComponent<packages::CarController>()->fuelConsumptionRate = 0;
    Run(80);
    Hold(content::hudpath::CarControle, "Gas");
    Hold(content::hudpath::CarControle, "SteerRight");
    // Warm means a lap of the circle: the first pass by a portal wakes it, and the engine's
    // lists grow once to take it.
    EXPECT_EQ(AllocationsOver(1500, 600), 0u);
}

TEST_F(WarmFrames, RidingAllocatesNothing) {
    auto* bike = engine_->FindObjectOfType<game::BikeProperties>();
    ASSERT_TRUE(bike);
    hub().CurrentCar = bike->gameObject();
    hub().SitOnBike();
    Run(60);
    ASSERT_EQ(hub().TpsStatus, game::PlayerStatus::BikeDriving);
    Hold(content::hudpath::BikeControles, "Accelerate");
    Hold(content::hudpath::BikeControles, "SteeringRight");
    EXPECT_EQ(AllocationsOver(600, 600), 0u);
}

TEST_F(WarmFrames, FlyingAllocatesNothing) {
    auto* heli = engine_->FindObjectOfType<game::HeliTrigger>();
    ASSERT_TRUE(heli);
    hub().CurrentCar = heli->gameObject();
    hub().GetInHeli();
    Run(30);
    ASSERT_EQ(hub().TpsStatus, game::PlayerStatus::Heli);
    Hold(content::hudpath::HeliCanvas, content::heliButton::Up);
    Hold(content::hudpath::HeliCanvas, content::heliButton::TurnLeft);
    EXPECT_EQ(AllocationsOver(600, 600), 0u);
}

TEST_F(WarmFrames, AMissionWithItsTimerAndTypingAllocatesNothing) {
    // Offered as walking into its portal offers it, then accepted.
    auto* caller = engine_->FindObjectOfType<game::LevelTriggerCaller>();
    ASSERT_TRUE(caller);
    engine::Collider* zone = nullptr;
    for (GameObject* go : engine_->FindGameObjectsWithTag(game::GameConstant::Tag_CheckPointHunt))
        if (!zone) zone = go->GetComponent<engine::Collider>();
    ASSERT_TRUE(zone);
    caller->OnTriggerEnter(zone);
    ASSERT_TRUE(game::MissionManger::Instance->currentProperty);
    game::MissionManger::Instance->AcceptMission();
    // Past the cut-scene and into the countdown, with the statement being typed.
    Run(240);
    ASSERT_TRUE(game::MissionManger::Instance->IsMissionTime);
    // Warm means the mission screen's report has gone out (3.5 s after it shows, when the
    // cut-scene ends).
    EXPECT_EQ(AllocationsOver(600, 600), 0u);
    EXPECT_TRUE(game::MissionManger::Instance->IsMissionTime) << "the mission ended before the count";
}

}  // namespace
