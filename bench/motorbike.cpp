#include <benchmark/benchmark.h>

#include <memory>

#include "content/motorbike/MotorbikeContent.h"
#include "bench/support/QuietEngine.h"
#include "diagnostics/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/motorbike/MetterUiHandler.h"
#include "game/motorbike/SkidmarkController.h"
#include "game/motorbike/UiButton_Velomark.h"
#include "game/motorbike/VelomarkBikeController.h"

namespace {

using namespace engine;
using game::Velomark::UiButton_Velomark;
using game::Velomark::VelomarkBikeController;

// The bike scene with the Super Duke mounted, throttle open and steering right, so that it
// circles on the track: every frame grounds, turns, leans, grips and drives.
struct Ride {
    benchsupport::QuietEngine engine;
    VelomarkBikeController* bike = nullptr;
    UiButton_Velomark* accelerate = nullptr;
    UiButton_Velomark* right = nullptr;

    explicit Ride(bool withMeter) {
        content::RegisterMotorbikeTemplates(*engine);
        content::MotorbikeScene scene = content::PlaceMotorbikes();
        bike = scene.bikes.front();
        GameObject* panel = GameObject::Create("BikeControles");
        accelerate =
            GameObject::Create("Accelerate", panel->transform())->AddComponent<UiButton_Velomark>();
        right = GameObject::Create("Right", panel->transform())->AddComponent<UiButton_Velomark>();
        bike->bikeInput.AccelerateButton = accelerate;
        bike->bikeInput.SteeringRightButton = right;
        content::MountMotorbike(*bike);
        content::BuildBikeCamera();
        if (withMeter) {
            GameObject* hud = GameObject::Create("HUD");
            auto* meter = hud->AddComponent<game::Velomark::MetterUiHandler>();
            meter->KMHLabel = GameObject::Create("KMH", hud->transform())->AddComponent<Text>();
            meter->RPMLabel = GameObject::Create("RPM", hud->transform())->AddComponent<Text>();
            meter->GearLabel = GameObject::Create("Gear", hud->transform())->AddComponent<Text>();
            meter->RpmImage =
                GameObject::Create("RpmImage", hud->transform())->AddComponent<Image>();
            engine->Step(0.02f);
            bike->_metterUiHandler = meter;
        }
        for (int i = 0; i < 30; ++i) engine->Step(0.02f);
        accelerate->isPressed = true;
        right->isPressed = true;
        for (int i = 0; i < 200; ++i) engine->Step(0.02f);
    }
};

// The bike's own frame work: wheel rays, surface, alignment, steering, animation, sound,
// slips, marks and smoke (the engine's frame around it not counted).
void BM_BikeFrame(benchmark::State& state) {
    Ride ride(false);
    for (auto _ : state) ride.bike->Update();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BikeFrame);

// The bike's own physics step: gravity, suspension, grip, drive, burnout, gear, RPM.
void BM_BikePhysicsStep(benchmark::State& state) {
    Ride ride(false);
    for (auto _ : state) ride.bike->FixedUpdate();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BikePhysicsStep);

// A whole engine frame of 0.02 s with the bike riding (one physics step, the rider rig, the
// camera brain), and the heap allocations it makes. Arg 1 adds the HUD meter, which starts
// a task every frame (its coroutine frame comes from the routine frame pool).
// marks_per_frame says how many skid marks the frames laid; the goal for a frame that lays
// them is under 10 µs.
void BM_RidingFrame(benchmark::State& state) {
    Ride ride(state.range(0) != 0);
    auto* marks = ride.engine->FindObjectOfType<game::Velomark::SkidmarkController>();
    constexpr int kRing = game::Velomark::SkidmarkController::MaxSkidMarks;
    int lastMark = marks ? marks->nextIndex() : 0;
    std::int64_t laid = 0;
    const std::uint64_t before = diagnostics::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        ride.engine->Step(0.02f);
        ++frames;
        if (marks) {
            laid += (marks->nextIndex() - lastMark + kRing) % kRing;
            lastMark = marks->nextIndex();
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(diagnostics::allocationCount() - before) / static_cast<double>(frames);
    state.counters["marks_per_frame"] = static_cast<double>(laid) / static_cast<double>(frames);
    state.counters["goal_us"] = 10;
}
BENCHMARK(BM_RidingFrame)->Arg(0)->Arg(1);

// Getting on and off the parked bike, a frame each: what a mount leaves behind (live engine
// objects) and what it allocates.
void BM_MountAndDismount(benchmark::State& state) {
    Ride ride(false);
    content::DismountMotorbike(*ride.bike);
    ride.engine->Step(0.02f);
    const std::size_t objects = ObjectDb::liveCount();
    const std::uint64_t before = diagnostics::allocationCount();
    std::int64_t rides = 0;
    for (auto _ : state) {
        content::MountMotorbike(*ride.bike);
        ride.engine->Step(0.02f);
        content::DismountMotorbike(*ride.bike);
        ride.engine->Step(0.02f);
        ++rides;
    }
    state.counters["objects_left_per_mount"] =
        (static_cast<double>(ObjectDb::liveCount()) - static_cast<double>(objects)) / static_cast<double>(rides);
    state.counters["allocs_per_mount"] =
        static_cast<double>(diagnostics::allocationCount() - before) / static_cast<double>(rides);
}
BENCHMARK(BM_MountAndDismount)->Iterations(200);

// One skid mark laid 0.3 further along a trail, wrapping round the ring.
void BM_AddSkidMark(benchmark::State& state) {
    benchsupport::QuietEngine engine;
    auto* marks =
        GameObject::Create("Skidmarks")->AddComponent<game::Velomark::SkidmarkController>();
    engine->Step(0.02f);
    int last = -1;
    float z = 0;
    const std::uint64_t before = diagnostics::allocationCount();
    for (auto _ : state) {
        z += 0.3f;
        if (z > 5000) z = 0;
        last = marks->AddSkidMark({0, 0, z}, Vector3::up(), 0.8f, last);
        benchmark::DoNotOptimize(last);
    }
    state.counters["allocs"] = static_cast<double>(diagnostics::allocationCount() - before);
}
BENCHMARK(BM_AddSkidMark);

// Uploading a changed mark mesh at the end of a frame (8192 vertices).
void BM_SkidmarkUpload(benchmark::State& state) {
    benchsupport::QuietEngine engine;
    auto* marks =
        GameObject::Create("Skidmarks")->AddComponent<game::Velomark::SkidmarkController>();
    engine->Step(0.02f);
    int last = -1;
    float z = 0;
    for (auto _ : state) {
        z += 0.3f;
        last = marks->AddSkidMark({0, 0, z}, Vector3::up(), 0.8f, last);
        marks->LateUpdate();
    }
}
BENCHMARK(BM_SkidmarkUpload);

}  // namespace
