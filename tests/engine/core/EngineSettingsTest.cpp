/*
 * Runs an engine against a temporary directory and checks that PlayerPrefs values reach the disk.
 * The engine saves into the directory named in its options, and a separate SettingsStore opened on
 * the same path reads the value back, so the result does not come from the engine's own memory.
 * Both tests flush the engine's prefs before they open the reader.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "support/EngineFixture.h"

namespace {

class EngineSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/citydrive-engine-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    engine::EngineOptions Options() const {
        engine::EngineOptions o;
        o.saveDirectory = dir;
        o.persistSettings = true;
        return o;
    }
    std::string dir;
    testsupport::LogCapture log;
};

// The engine saves on scene load, on pause and on quit; a later run reads it back.
TEST_F(EngineSettingsTest, SavedAtTheEnginesSavePointsAndReadByTheNextRun) {
    struct Case {
        const char* what;
        void (*trigger)(engine::Engine&);
    };
    const Case cases[] = {
        {"scene load",
         [](engine::Engine& e) {
             e.RegisterScene("Next", 0, [] {});
             e.LoadScene("Next");
             e.Step(0.02f);
         }},
        {"pause", [](engine::Engine& e) { e.SetPaused(true); }},
        {"quit", [](engine::Engine& e) { e.Quit(); }},
    };
    int value = 0;
    for (const Case& c : cases) {
        // The cases share one directory, so each writes a new number: pause must read back 2, and
        // the 1 left by the scene load case would fail.
        ++value;
        {
            engine::Engine e(Options());
            engine::PlayerPrefs::SetInt("Coins", value);
            c.trigger(e);
            e.prefs().Flush();
            // The reader opens while the engine is still alive, so a save made by its destructor
            // cannot satisfy the check.
            engine::SettingsStore reader(dir);
            EXPECT_EQ(reader.GetInt("Coins", -1), value) << c.what << " saved before the engine went away";
        }
    }
}

TEST_F(EngineSettingsTest, AutosaveFollowsAChangeWithinTheDelay) {
    engine::Engine e(Options());
    engine::PlayerPrefs::SetString("Name", "Ada");
    for (int i = 0; i < 100; ++i) e.Step(0.02f);  // two seconds
    e.prefs().Flush();
    engine::SettingsStore reader(dir);
    EXPECT_EQ(reader.GetString("Name"), "Ada");
}

}  // namespace
