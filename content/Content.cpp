#include "content/Content.h"

#include "content/EmbeddedFiles.h"
#include "content/GameplayProbe.h"
#include "content/Scenes.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "game/menus/Data.h"
#include "game/progress/StaticVeriables.h"
#include "game/progress/VehicleChoice.h"
#include "sdk/analytics/DesignAnalytics.h"
#include "content/gameplay/GamePlayScene.h"
#include "content/menus/MenuScene.h"
#include "content/menus/SplashScene.h"

namespace content {

const char* DefaultScenario() {
    // Embedded text is a literal: it lives for the whole run and ends in a NUL.
    return EmbeddedFile("scenarios/default.scn").value_or("").data();
}

void ConfigureAnalyticsKeys(engine::Engine& engine) {
    // Test keys, so the events of a run are accepted; a build for players gets its own file.
    const auto text = EmbeddedFile("analytics/data/AnalyticsKeys.json");
    std::string problem;
    auto keys = text ? sdk::analytics::DesignAnalyticsKeys::FromJson(
                           nlohmann::json::parse(*text, nullptr, false), problem)
                     : std::nullopt;
    if (!keys) {
        engine::Log::Error("analytics keys: " + (text ? problem : std::string("not built in")));
        return;
    }
    engine.Service<sdk::analytics::DesignAnalytics>().Configure(std::move(*keys));
}

GameContent Game() {
    GameContent game;
    game.scenes = {
        {kSplashScene, kSplashBuildIndex, BuildSplash},
        {kMenuScene, kMenuBuildIndex, BuildMenu},
        {"TW_CharacterSelection", 3, BuildCharacterSelection},
    };
    game.setUp = [](engine::Engine& engine) {
        // A new run of the game starts with nothing pending from an earlier one.
        game::Data::ResetForRun();
        game::StaticVeriables::Reset();
        game::VehicleChoice::ClearTestDrive();
        RegisterGamePlay(engine);
        ConfigureAnalyticsKeys(engine);
    };
    game.makeProbe = [](engine::Engine&) -> std::unique_ptr<GameProbe> {
        return std::make_unique<GameplayProbe>();
    };
    game.defaultScenario = DefaultScenario();
    game.defaultScenarioName = "content/scenarios/default.scn";
    return game;
}

}  // namespace content
