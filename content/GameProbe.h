#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace content {

// What the runner asks of the game beyond the engine: the player's mode, the walking
// character and the vehicle it drives, and the figures of the timeline. The game's content
// implements it; every answer defaults to "not there", which the runner reports as such
// (a command that needs a missing piece is a scenario error, never a crash).
//
// Called on the main thread between frames. Pointers returned are used until the next frame
// only.
class GameProbe {
public:
    virtual ~GameProbe() = default;

    // The player's mode by its PlayerStatus name ("ThirdPerson", "CarDriving", ...); empty
    // while the scene has no game manager.
    virtual std::optional<std::string> currentMode() { return std::nullopt; }
    // Every mode name `expect mode` may name; empty accepts any.
    virtual std::vector<std::string> modeNames() { return {}; }

    // The character the player walks with, while there is one on foot.
    virtual engine::Transform* walker() { return nullptr; }
    // Works the walking character's own controls for the coming frame, towards `target`.
    virtual void WalkTowards(const engine::Vector3& /*target*/) {}
    // Lets go of the walking controls.
    virtual void StopWalking() {}

    // The car, boat or motorbike the player drives now, while its controls are on screen.
    virtual engine::Transform* vehicle() { return nullptr; }
    // Steers and throttles the current vehicle with its own controls for the coming frame,
    // slowing down as the target nears; with `holdKmh` above 0, at that speed all the way.
    virtual void DriveTowards(const engine::Vector3& /*target*/, float /*holdKmh*/ = 0) {}
    // The current vehicle's speed, km/h.
    virtual std::optional<float> speedKmh() { return std::nullopt; }
    // Holds the brakes for the coming frame; false once the vehicle stands still (or is
    // gone), with every control let go.
    virtual bool Brake() { return false; }
    // Lets go of every driving control.
    virtual void StopDriving() {}

    // The player's coins, once the game keeps them.
    virtual std::optional<long long> coins() { return std::nullopt; }
    // Missions passed in this run.
    virtual int missionsPassed() { return 0; }
    // Levels completed in this run.
    virtual int levelsPassed() { return 0; }
    // Called after every frame the runner observes.
    virtual void AfterFrame() {}
    // Object paths of the panels the timeline reports as shown and hidden.
    virtual std::vector<std::string> panels() { return {}; }

    // Whether the ad component holds a `format` ad (interstitial, rewarded,
    // rewardedInterstitial, appOpen) ready to show; empty without an ad component.
    virtual std::optional<bool> adLoaded(const std::string& /*format*/) { return std::nullopt; }
    // Whether banner `name` (first, second, medium) is on screen; empty without an ad
    // component.
    virtual std::optional<bool> bannerVisible(const std::string& /*name*/) { return std::nullopt; }
    // Rewards the ad component has paid in this run.
    virtual int rewardsPaid() { return 0; }
    // Every toast message shown in this run, in order.
    virtual std::vector<std::string> toasts() { return {}; }
    // What happened to the game since the last call that the timeline tells (damage,
    // wrecks, repairs, drift ends, traffic cars taken over and destroyed), oldest first.
    struct GameNote {
        std::string kind;
        std::string text;
    };
    virtual std::vector<GameNote> TakeNotes() { return {}; }
};

}  // namespace content
