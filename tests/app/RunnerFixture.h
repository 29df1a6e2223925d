#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/Cli.h"
#include "content/GameContent.h"
#include "app/Runner.h"
#include "engine/core/GameObject.h"

namespace apptest {

// What the fake game exposes to the runner; tests and scene objects change it.
struct GameState {
    std::optional<std::string> mode;
    std::optional<long long> coins;
    bool hasWalker = true;
    float walkSpeed = 6;  // metres per second
    bool held = false;
    bool held2 = false;
    int pauses = 0;
    // World/Car, driven while hasVehicle: DriveTowards holds driveSpeed, each Brake frame
    // takes brakeStep off the speed (the car rolls on meanwhile).
    bool hasVehicle = false;
    float driveSpeed = 6;
    float brakeStep = 0.25f;
    float speed = 0;
    int brakeFrames = 0;
    int stops = 0;
};

// A scene made for the runner's tests, and a probe over it:
//   World/Walker, World/Car (both at the origin), World/Target (10 m from them), World/Late
//   (added after 0.5 s)
//   HUD (canvas): Label, Go (sends one event to each service, logs, sets the label and a
//   pref), Bad (an event the firebase rules drop), Show (shows Hidden), Locked (not
//   interactable), Hold and Hold2 (press and release), Ad (loads and then shows an interstitial, loads
//   and hides a banner), Hidden (inactive) / Inner
// and a second, empty scene "Other".
content::GameContent TestContent(GameState& state, bool withProbe = true);

struct RunResult {
    int code = 0;
    std::string out;
    std::string err;
};

app::RunOptions InMemory();
RunResult Play(const content::GameContent& content, const std::string& text,
               app::RunOptions options = InMemory());

inline std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "citydrive_app_" + std::to_string(::getpid()) + "_" + name;
}

}  // namespace apptest
