/*
 * Checks the loading screen between two small registered scenes. The fixture builds "Start" with a
 * panel, a loader and a progress bar, and each test asks that loader for a scene and then advances
 * time to see when the active scene changes. The tests pin down the minimum display time, the
 * refusal of a second load while one is running, and the clean state left after an unknown scene
 * name.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "packages/sceneloader/SceneLoader.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class SceneLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        engine().RegisterScene("Start", 0, [this] {
            GameObject* panel = GameObject::Create("Loading");
            panel->SetActive(false);
            // The loader sits under an inactive panel, so LoadLevel is called on a component whose
            // object is not active in the hierarchy.
            GameObject* holder = GameObject::Create("Loader", panel->transform());
            loader = holder->AddComponent<packages::SceneLoader>();
            loader->panel = panel;
            loader->progressBar = GameObject::Create("Bar", holder->transform())->AddComponent<engine::Slider>();
            loader->minimumSeconds = 3.5;
        });
        engine().RegisterScene("Next", 1, [] { GameObject::Create("NextRoot"); });
        engine().LoadScene("Start");
        step();
    }
    engine::Ref<packages::SceneLoader> loader;
};

TEST_F(SceneLoaderTest, KeepsTheLoadingScreenUpForItsMinimumRealTime) {
    ASSERT_TRUE(loader->LoadLevel("Next"));
    EXPECT_TRUE(loader->panel->activeSelf());
    // Scaled time standing still does not hold the loading screen longer.
    engine::Time::SetTimeScale(0);
    // Just short of the 3.5 second minimum: 3.4 / 3.5 is about 0.97, which fits the progress
    // bounds below. The next 0.2 seconds bring the total to 3.6 and let the scene change.
    advance(3.4);
    EXPECT_EQ(engine().activeScene().name, "Start");
    EXPECT_GT(loader->progress(), 0.9f);
    EXPECT_LT(loader->progress(), 1.f);
    advance(0.2);
    EXPECT_EQ(engine().activeScene().name, "Next");
    engine::Time::SetTimeScale(1);
}

TEST_F(SceneLoaderTest, LoadsOneSceneAtATime) {
    ASSERT_TRUE(loader->LoadLevel("Next"));
    EXPECT_FALSE(loader->LoadLevel("Next"));
    EXPECT_TRUE(log.Contains("a scene is already loading"));
    // Still shown for the load under way.
    EXPECT_TRUE(loader->panel->activeSelf());
    advance(4);
    EXPECT_EQ(engine().activeScene().name, "Next");
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsRefusedAndThePanelPutAway) {
    // Shown by hand first, so that the refusal has a visible panel to put away.
    loader->panel->SetActive(true);
    EXPECT_FALSE(loader->LoadLevel("Nowhere"));
    EXPECT_FALSE(loader->panel->activeSelf());
    EXPECT_FALSE(loader->loading());
    EXPECT_TRUE(log.Contains("no scene Nowhere"));
    // Nothing is left pending: a real load still goes.
    EXPECT_TRUE(loader->LoadLevel("Next"));
}

}  // namespace
