#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/shared/ScenesName.h"

namespace game {

// Reports its screen each time it opens: the progression event 500 ms after, the design event
// 3000 ms after that. A report once started is finished even if the screen closes meanwhile,
// so a screen shown only briefly is still counted.
class ScreenEvents : public engine::Behaviour {
public:
    ScenesName ScreenName = ScenesName::MainMenu;

    // The real design service accepts one ':' between id parts and drops ids with an empty
    // part, so a doubled separator would lose every screen report.
    static constexpr std::string_view DesignEventPrefix = "Screens:";
    static constexpr int ProgressionDelayMs = 500;
    static constexpr int DesignDelayMs = 3000;

    void OnEnable() override;

private:
    engine::Routine Report(std::string screen);
};

}  // namespace game
