#pragma once
#include <array>

#include "content/GameProbe.h"
#include "content/WorldNotes.h"
#include "content/menus/EconomyNotes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace content {

// The runner's view of the game: the player's mode from the game manager, the active walking
// character and its own controls, the car, boat or motorbike the player drives and the HUD
// buttons it drives from, the saved coins, the missions passed and the HUD's panels.
//
// Driving presses and releases the vehicle's HUD hold buttons through the pointer input,
// one finger per button, as a player would: the panel the car or boat drives from (the car
// panel's gas, brake, left, right and handbrake, the boat panel's gas, brake, left and
// right) or the HUD's shared bike buttons the mounted bike took over (accelerate, hand
// brake, left, right).
class GameplayProbe : public GameProbe {
public:
    std::optional<std::string> currentMode() override;
    std::vector<std::string> modeNames() override;
    engine::Transform* walker() override;
    void WalkTowards(const engine::Vector3& target) override;
    void StopWalking() override;
    engine::Transform* vehicle() override;
    void DriveTowards(const engine::Vector3& target, float holdKmh) override;
    std::optional<float> speedKmh() override;
    bool Brake() override;
    void StopDriving() override;
    std::optional<long long> coins() override;
    int missionsPassed() override { return missionsPassed_; }
    int levelsPassed() override { return levelsPassed_; }
    void AfterFrame() override;
    std::vector<std::string> panels() override;
    std::optional<bool> adLoaded(const std::string& format) override;
    std::optional<bool> bannerVisible(const std::string& name) override;
    int rewardsPaid() override;
    std::vector<std::string> toasts() override;
    // The driven car's damage (each change of its health, its wreck and its repair) and the
    // end of each of its drifts with the coins it paid; the world's weather, teleports and
    // companion.
    std::vector<GameNote> TakeNotes() override;

    // Metres per second the approach is held to, and how far short of the target it slows.
    static constexpr float kCruiseSpeed = 12;
    static constexpr float kTurningSpeed = 5;
    // Degrees off the bearing that the steering lets pass.
    static constexpr float kSteerDeadband = 6;

private:
    enum Control { Gas, Brakes, Left, Right, Handbrake, kControls };
    // What the current vehicle drives from: its buttons (any may be missing), its heading,
    // its body.
    struct Rig {
        std::array<engine::GameObject*, kControls> buttons{};
        engine::Transform* heading = nullptr;
        engine::Rigidbody* body = nullptr;
        engine::Transform* root = nullptr;
        bool bike = false;
    };
    bool CurrentRig(Rig& rig);
    bool FindRig(Rig& rig);
    Rig rig_;
    bool rigFound_ = false;
    std::uint64_t rigFrame_ = ~std::uint64_t{0};
    int rigMode_ = -1;
    engine::GameObject* rigCar_ = nullptr;
    // Holds exactly the controls in `wanted`, pressing and releasing only what changes.
    void Hold(const Rig& rig, const std::array<bool, kControls>& wanted);
    float ForwardSpeed(const Rig& rig) const;
    std::vector<GameNote> CarNotes();

    std::array<engine::Ref<engine::GameObject>, kControls> held_{};
    // What the notes last saw of the car being driven.
    struct CarWatch {
        engine::Ref<engine::GameObject> car;
        float health = 0;
        bool wrecked = false;
        std::uint64_t driftEnds = 0;
    };
    CarWatch watch_;
    WorldNotes world_;
    EconomyNotes economy_;
    void NoteTraffic();
    bool passedShown_ = false;
    bool completeShown_ = false;
    int levelsPassed_ = 0;
    std::vector<GameNote> trafficNotes_;
    // The taken-over traffic car being driven.
    engine::Ref<engine::GameObject> takenOver_;
    engine::Ref<engine::Component> spawner_;
    int spawnerSearchedIn_ = -1;
    int missionsPassed_ = 0;
    int rewardsPaid_ = 0;
};

}  // namespace content
