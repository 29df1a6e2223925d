#include "game/gameplay/Logger.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace game {

void Logger::ShowLog(std::string_view Log, bool isError) {
    std::string line;
    line.reserve(5 + Log.size());
    line.append("TW >>").append(Log);
    if (isError)
        engine::Log::Error(line);
    else
        engine::Log::Info(line);
}

void Logger::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    // TODO(app services): set the application's target frame rate to the refresh rate of the
    // screen's current resolution once engine/app provides both.
}

}  // namespace game
