#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/gameplay/GamePlayScene.h"
#include "content/gameplay/HudTemplate.h"
#include "bench/support/QuietEngine.h"
#include "diagnostics/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "game/missions/LevelTriggerCaller.h"
#include "game/missions/MissionManger.h"
#include "game/progress/GameConstant.h"
#include "game/vehicles/HeliTrigger.h"
#include "engine/store/PlayerPrefs.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/progress/PrefsManager.h"
#include "packages/car/CarController.h"
#include "packages/helicopter/HoldButton.h"
#include "packages/traffic/TrafficSpawner.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;

// The whole GamePlay scene with the player in the city car, gas and right steering held,
// so that the car circles in the open: every frame runs the car on its wheels, the chase
// camera, the HUD, the world vehicles, missions, triggers and the rest of the scene.
struct Drive {
    benchsupport::QuietEngine engine;
    packages::CarController* car = nullptr;
    packages::TrafficSpawner* traffic = nullptr;

    // With `trafficCars` > 0 the city's traffic pool is that large and spread over the whole
    // ring road, every car on it driving.
    explicit Drive(int trafficCars = 0) {
        content::RegisterGamePlay(*engine);
        PlayerPrefs::DeleteAll();
        engine->LoadScene(content::kGamePlayScene);
        Run(20);
        traffic = engine::FindObjectOfType<packages::TrafficSpawner>();
        if (traffic && trafficCars > 0) {
            traffic->poolSize = trafficCars;
            traffic->spawnRadius = 400;
            traffic->recycleDistance = 500;
            traffic->hiddenDistance = 0;
            traffic->spacing = 8;
            traffic->attemptsPerFrame = 64;
        }
        game::GameManager* hub = game::GameManager::Instance;
        Transform* city = hub->AllCars->transform()->Find("CityCar");
        // Into the open north-east of the city, where its circle of about 80 m meets nothing.
        city->SetPositionAndRotation({110, city->position().y, 170}, Quaternion::identity());
        hub->CurrentCar = city->gameObject();
        hub->GetInVehicle();
        car = city->GetComponent<packages::CarController>();
        // The tank is still read, saved and shown every step; it just never runs dry over
        // the many simulated minutes a measurement lasts.
        car->fuelConsumptionRate = 0;
        Run(80);
        // Held to a circling speed: with the gas on at full lock it would otherwise run on up
        // to its top speed on an ever wider circle, out of the city.
        car->maxSpeed = 72;
        Transform* panel = game::UiManagerObject::instance->transform()->Find(content::hudpath::CarControle);
        panel->Find("Gas")->GetComponent<packages::HoldButton>()->Press();
        panel->Find("SteerRight")->GetComponent<packages::HoldButton>()->Press();
        // Past the start, up to its circling speed.
        Run(500);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step(kDt);
    }
};

double Percentile(std::vector<double>& samples, double p) {
    if (samples.empty()) return 0;
    const auto at = static_cast<std::ptrdiff_t>(p * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + at, samples.end());
    return samples[static_cast<std::size_t>(at)];
}

// One 0.02 s GamePlay frame while driving: its cost (p50 and p99 in microseconds over the
// frames measured) and the heap allocations it makes.
void Measure(benchmark::State& state, Engine& engine, packages::CarController* car,
             packages::TrafficSpawner* traffic) {
    std::vector<double> micros;
    micros.reserve(1 << 20);
    const std::uint64_t before = diagnostics::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step(kDt);
        const auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++frames;
    }
    const std::uint64_t allocations = diagnostics::allocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["goal_allocs_per_frame"] = 0;
    // Still circling upright at the end, or the frames measured were not driving ones.
    if (car) {
        state.counters["kmh"] = car->speed();
        state.counters["up_y"] = car->transform()->up().y;
    }
    if (traffic) state.counters["traffic_cars"] = traffic->activeCount();
}
void Measure(benchmark::State& state, Drive& drive) { Measure(state, *drive.engine, drive.car, drive.traffic); }

void BM_GamePlayDrivingFrame(benchmark::State& state) {
    Drive drive;
    Measure(state, drive);
}
BENCHMARK(BM_GamePlayDrivingFrame)->Unit(benchmark::kMicrosecond);

// The same with 16, 64 and 128 traffic cars on the ring road; a frame with the largest pool
// is to stay within 1 ms at the 99th percentile.
void BM_GamePlayTrafficFrame(benchmark::State& state) {
    Drive drive(static_cast<int>(state.range(0)));
    Measure(state, drive);
    if (state.range(0) == 128) state.counters["goal_p99_us"] = 1000;
}
BENCHMARK(BM_GamePlayTrafficFrame)->Arg(16)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

// The other modes of play in the same scene, each warm (its start-up reports sent, the road
// traffic's pool placed once): walking in a circle, flying the helicopter up and round, and a
// checkpoint mission's countdown with its statement being typed.
struct Play {
    benchsupport::QuietEngine engine;
    Play() {
        content::RegisterGamePlay(*engine);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("GameMode", "free");
        engine->LoadScene(content::kGamePlayScene);
        Run(60);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step(kDt);
    }
    game::GameManager& hub() { return *game::GameManager::Instance; }
    void Hold(const char* panel, const char* button) {
        game::UiManagerObject::instance->transform()->Find(std::string(panel) + "/" + button)
            ->GetComponent<packages::HoldButton>()
            ->Press();
    }
};

void BM_GamePlayWalkingFrame(benchmark::State& state) {
    Play play;
    auto& input = play.engine->Service<InputState>();
    input.SetAxis("Vertical", 1);
    input.SetAxis("Horizontal", 0.3f);
    play.Run(600);
    Measure(state, *play.engine, nullptr, nullptr);
}
BENCHMARK(BM_GamePlayWalkingFrame)->Unit(benchmark::kMicrosecond);

void BM_GamePlayFlyingFrame(benchmark::State& state) {
    Play play;
    auto* heli = FindObjectOfType<game::HeliTrigger>();
    play.hub().CurrentCar = heli->gameObject();
    play.hub().GetInHeli();
    play.Run(30);
    play.Hold(content::hudpath::HeliCanvas, content::heliButton::Up);
    play.Hold(content::hudpath::HeliCanvas, content::heliButton::TurnLeft);
    play.Run(300);
    Measure(state, *play.engine, nullptr, nullptr);
}
BENCHMARK(BM_GamePlayFlyingFrame)->Unit(benchmark::kMicrosecond);

void BM_GamePlayMissionFrame(benchmark::State& state) {
    Play play;
    auto* caller = FindObjectOfType<game::LevelTriggerCaller>();
    Collider* zone = nullptr;
    for (GameObject* go : play.engine->FindGameObjectsWithTag(game::GameConstant::Tag_CheckPointHunt))
        if (!zone) zone = go->GetComponent<Collider>();
    caller->OnTriggerEnter(zone);
    game::MissionManger::Instance->AcceptMission();
    play.Run(840);
    Measure(state, *play.engine, nullptr, nullptr);
    state.counters["in_mission"] = game::MissionManger::Instance->IsMissionTime ? 1 : 0;
}
BENCHMARK(BM_GamePlayMissionFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
