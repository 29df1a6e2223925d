#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

// The mission results of the HUD (passed, wasted, mission end, level restart), reached from
// the mission components through this one place and run by a MissionHud component kept on
// the HUD's object. The HUD's panel handlers take these flows over when they are built;
// the mission components then keep calling here and this forwards.
class MissionHud : public engine::Behaviour {
public:
    static constexpr double kHideMissionDelaySeconds = 4;
    static constexpr int kRestoreWorldDelayMs = 1000;

    // Passed overlay, "Mission" complete report, mega-ramp counter + 1, mission end 4 s later.
    // A passed checkpoint mission also moves the checkpoint counter to the next mission.
    static void MissionPassedCall();
    // Wasted overlay and stopped timer; the mission ends 4 s later.
    static void MissionWasted();
    // Ends the running mission and gives the world back 1 s later.
    static void HideMission();
    // Reloads the gameplay scene.
    static void Restart();

    void Passed();
    void Wasted();
    void Hide();

private:
    engine::Routine RestoreWorld();
    static MissionHud* OnHud();
};

}  // namespace game
