/*
 * Passes a message to the engine log at info level, unless the shared switch reads true.
 */
#include "game/ad_mediation/Tallowby_Logging.h"

#include "engine/log/Log.h"
#include "game/ad_mediation/Tallowby_Admob.h"

namespace game::Tallowby_Mediation {

void Tallowby_Logging::Log(std::string_view message) {
    if (Tallowby_Admob::Logs.load()) return;
    engine::Log::Info(message);
}

}  // namespace game::Tallowby_Mediation
