#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "content/GameContent.h"
#include "app/Runner.h"
#include "app/Scenario.h"

namespace app {

struct ServeOptions {
    RunOptions run;
    // Loopback unless asked; any other address is said on startup.
    std::string host = "127.0.0.1";
    // 0 takes any free port.
    int port = 8080;
    // With a scenario: the line from which the player has the controls (0: at its end).
    int handOverAt = 0;
    // Where three.js is read from (the Debian package's module build unless set, or the
    // CITYDRIVE_THREE_JS environment variable).
    std::string threePath;
    // Wall seconds after which the server stops by itself; 0 runs until interrupted.
    double stopAfter = 0;
};

// `citydrive serve`: runs the game in real time (paused, stepped or faster on request) and
// serves the page that shows it and takes the player's input. With a scenario, the
// scenario plays first and then hands over. Returns the exit code.
int Serve(const content::GameContent& game, const std::optional<Scenario>& scenario,
          ServeOptions options, std::ostream& out, std::ostream& err);

}  // namespace app
