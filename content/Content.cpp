#include "content/Content.h"

#include "content/EmbeddedFiles.h"
#include "content/GameplayProbe.h"
#include "content/Scenes.h"
#include "content/gameplay/GamePlayScene.h"

namespace content {

const char* DefaultScenario() {
    // Embedded text is a literal: it lives for the whole run and ends in a NUL.
    return EmbeddedFile("scenarios/default.scn").value_or("").data();
}

GameContent Game() {
    GameContent game;
    game.scenes = {
        {"Splash", 0, BuildSplash},
        {"MenuScene", 1, BuildMenu},
        {"TW_CharacterSelection", 3, BuildCharacterSelection},
    };
    game.setUp = [](engine::Engine& engine) { RegisterGamePlay(engine); };
    game.makeProbe = [](engine::Engine&) -> std::unique_ptr<GameProbe> {
        return std::make_unique<GameplayProbe>();
    };
    game.defaultScenario = DefaultScenario();
    game.defaultScenarioName = "content/scenarios/default.scn";
    return game;
}

}  // namespace content
