#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/analytics/AnalyticsManager.h"
#include "sdk/analytics/CustomEvents.h"
#include "sdk/analytics/DesignAnalytics.h"
#include "support/EngineFixture.h"

namespace analyticstest {

// An engine with both analytics services; the custom-event service starts with the first
// manager's Start, the design service is initialised here as the splash does it.
class AnalyticsTest : public testsupport::EngineTest {
protected:
    AnalyticsTest() { design.Initialize({"test-game-key", "test-secret-key"}); }

    game::AnalyticsManager* AddManager(const char* name = "AnalyticsManager") {
        return engine::GameObject::Create(name)->AddComponent<game::AnalyticsManager>();
    }

    // Every custom event received, as {"name": ..., "parameters": {...}}.
    std::vector<nlohmann::ordered_json> CustomSent() const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& r : custom.recorder().records())
            if (r.type == "custom") out.push_back(r.fields);
        return out;
    }

    // The ids of every design event received, accepted or not.
    std::vector<std::string> DesignSent() const {
        std::vector<std::string> out;
        for (const auto& r : design.recorder().records())
            if (r.type == "design") out.push_back(r.fields["eventId"].get<std::string>());
        return out;
    }

    sdk::analytics::CustomEvents& custom = sdk::analytics::CustomEvents::Instance();
    sdk::analytics::DesignAnalytics& design = sdk::analytics::DesignAnalytics::Instance();
};

}  // namespace analyticstest
