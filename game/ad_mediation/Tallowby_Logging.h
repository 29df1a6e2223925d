#pragma once
#include <string_view>

namespace game::Tallowby_Mediation {

// The mediation's own diagnostic lines, behind the switch Tallowby_Admob::Logs.
class Tallowby_Logging {
public:
    // To the engine's log, unless the switch is set. Any thread.
    static void Log(std::string_view message);
};

}  // namespace game::Tallowby_Mediation
