#include "content/Content.h"

#include "content/DefaultScenario.h"
#include "content/GameplayProbe.h"
#include "content/Scenes.h"

namespace content {

const char* DefaultScenario() {
    return kDefaultScenario;
}

app::GameContent Game() {
    app::GameContent game;
    game.scenes = {
        {"Splash", 0, BuildSplash},
        {"MenuScene", 1, BuildMenu},
        {"GamePlay", 2, BuildGamePlay},
        {"TW_CharacterSelection", 3, BuildCharacterSelection},
    };
    game.makeProbe = [](engine::Engine&) -> std::unique_ptr<app::GameProbe> {
        return std::make_unique<GameplayProbe>();
    };
    game.defaultScenario = kDefaultScenario;
    game.defaultScenarioName = "content/scenarios/default.scn";
    return game;
}

}  // namespace content
