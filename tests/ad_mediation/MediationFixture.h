/*
 * Puts the game's ad object on top of the simulated ads SDK and gives tests short ways to drive
 * and observe it. A test calls Build, or Ready to get past SDK start-up as well, then moves time
 * forward and reads back ad state, analytics records and toasts. The accessors to game objects
 * dereference static instances, so they need Build to have run.
 */
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/ads/AdsContent.h"
#include "engine/app/ApplicationState.h"
#include "engine/core/GameObject.h"
#include "game/ad_mediation/Tallowby_Admob.h"
#include "game/ad_mediation/Tw_appOpenHandler.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/progress/StaticVeriables.h"
#include "packages/toast/Toast.h"
#include "sdk/ads/AdsSimulator.h"
#include "sdk/analytics/CustomEvents.h"
#include "sdk/analytics/EventAnalytics.h"
#include "support/EngineFixture.h"

namespace adstest {

using game::Tallowby_Mediation::Tallowby_Admob;

// The real ad object of the scenes on the SDK stand-ins, configured per test.
class MediationTest : public testsupport::EngineTest {
protected:
    // Applies `patch` over the default ads configuration, then builds the ad object.
    void Build(const nlohmann::json& patch = nlohmann::json::object()) {
        // Static game state outlives a single test, so it is cleared before the new objects can
        // read it.
        game::StaticVeriables::Reset();
        // Has to precede BuildAdsObject, so that the ad object starts under the patched
        // configuration.
        Configure(patch);
        engine::GameObject::Create("AnalyticsManager")->AddComponent<game::AnalyticsManager>();
        content::BuildAdsObject();
        step();
    }
    void Configure(const nlohmann::json& patch) {
        std::vector<std::string> problems;
        auto simulator = sdk::ads::AdsSimulator::Of(engine());
        // The simulator's current configuration is the base, so patches add up: a test may switch
        // the network off first and then call Ready() with an empty patch without losing that.
        auto config = sdk::ads::AdsConfig::FromJson(patch, problems, simulator->config());
        // A fatal assertion in a helper leaves just the helper; the test body carries on with the
        // old configuration.
        ASSERT_TRUE(problems.empty()) << problems.front();
        simulator->Configure(config);
    }
    // Builds and lets the SDK initialise and the first ads load.
    void Ready(const nlohmann::json& patch = nlohmann::json::object()) {
        Build(patch);
        advance(1);
    }

    Tallowby_Admob& admob() { return *Tallowby_Admob::instance; }
    game::Tw_appOpenHandler& appOpen() { return *game::Tw_appOpenHandler::Instance; }
    engine::ApplicationState& device() { return engine().Service<engine::ApplicationState>(); }
    void Network(bool on) { sdk::ads::AdsSimulator::Of(engine())->host().SetNetworkAvailable(on); }

    // A reward callback that counts, and checks it runs on the main thread.
    game::RewardUserDelegate Counter() {
        // The delegate captures the fixture, so it must not be called after the test has ended.
        return [this] {
            ++paid;
            if (!engine().onMainThread()) ++offMain;
        };
    }

    // Compares whole names, so a longer event name that merely contains `name` does not count.
    int Count(const std::vector<std::string>& names, const std::string& name) const {
        int n = 0;
        for (const auto& s : names) n += s == name;
        return n;
    }
    // Lists records in recorder order without looking at accepted(), so a dropped event would
    // appear here too.
    std::vector<std::string> FirebaseNames() {
        std::vector<std::string> names;
        for (const auto& r : engine().Service<sdk::analytics::EventAnalytics>().recorder().records())
            names.push_back(r.fields.value("name", ""));
        return names;
    }
    // Custom events as "Name:value,value" with the parameters in key order.
    std::vector<std::string> CustomEvents() {
        std::vector<std::string> out;
        for (const auto& r : engine().Service<sdk::analytics::CustomEvents>().recorder().records()) {
            std::string text = r.fields.value("name", "") + ":";
            if (auto p = r.fields.find("parameters"); p != r.fields.end())
                for (auto it = p->begin(); it != p->end(); ++it)
                    text += (text.back() == ':' ? "" : ",") + it.value().get<std::string>();
            out.push_back(text);
        }
        return out;
    }
    std::size_t Toasts() {
        // FindService may give null when no toast service exists, which counts as zero messages.
        auto* toast = engine().FindService<packages::Toast>();
        return toast ? toast->messages().size() : 0;
    }

    int paid = 0;
    int offMain = 0;
};

}  // namespace adstest
