#include "game/gameplay/Logger.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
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
    // Mobile players otherwise cap at a default well below what the display can show.
    engine::Application::SetTargetFrameRate(engine::Screen::currentResolution().refreshRate());
}

}  // namespace game
