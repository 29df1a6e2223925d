#include "game/gameplay/Logger.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace game {

void Logger::ShowLog(std::string_view Log, bool isError) { ShowLog({Log}, isError); }

void Logger::ShowLog(std::initializer_list<std::string_view> parts, bool isError) {
    thread_local std::string buffer;
    thread_local bool inUse = false;
    // A sink that logs again while a line is written gets a buffer of its own.
    std::string own;
    std::string& line = inUse ? own : buffer;
    const bool outer = !inUse;
    inUse = true;
    line.assign("TW >>");
    for (std::string_view part : parts) line.append(part);
    if (isError)
        engine::Log::Error(line);
    else
        engine::Log::Info(line);
    if (outer) inUse = false;
}

void Logger::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    // Mobile players otherwise cap at a default well below what the display can show.
    engine::Application::SetTargetFrameRate(engine::Screen::currentResolution().refreshRate());
}

}  // namespace game
