/*
 * Checks how the culling components copy their distances into the per-layer array of the camera on
 * the same object, and how memory and quality choose between the normal and the low set. Distances
 * are filled in first, a step applies them, and setting updatevalue asks for another pass on the
 * next step.
 */
#include <gtest/gtest.h>

#include "engine/app/ApplicationState.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/cameras/CameraCulling.h"
#include "game/cameras/CameraCulling_old.h"
#include "game/progress/PrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using game::PrefsManager;

class CameraCullingTest : public testsupport::EngineTest {
protected:
    // Works for any component with these distance fields. They must be filled before step(),
    // because callers read the applied values as soon as this returns.
    template <class T>
    engine::Camera* Make() {
        engine::GameObject* go = engine::GameObject::Create("Camera");
        auto* camera = go->AddComponent<engine::Camera>();
        // Differs from LowSmallCameraFar, so a test can tell whether the far plane was left alone
        // or replaced.
        camera->farClipPlane = 1000;
        auto* culling = go->AddComponent<T>();
        culling->LargeDistance = 600;
        culling->MedDistance = 250;
        culling->SmallDistance = 90;
        culling->LowLargeDistance = 300;
        culling->LowMedDistance = 120;
        culling->LowSmallDistance = 45;
        culling->LowSmallCameraFar = 450;
        step();
        return camera;
    }
};

TEST_F(CameraCullingTest, MemoryAndQualityChooseTheSet) {
    struct Case {
        int memory;
        int quality;
        bool normal;
    };
    // The normal set needs more than 2560 MB: at quality 2, 2560 gives the low set and 2561 the
    // normal one. Memory alone is not enough, since qualities 0 and 7 stay low, while -1 counts as
    // normal.
    for (const Case c : {Case{2560, 2, false}, Case{2561, 1, true}, Case{2561, 2, true},
                         Case{8000, 0, false}, Case{2561, 7, false}, Case{2561, -1, true}}) {
        SCOPED_TRACE(testing::Message() << c.memory << " MB, quality " << c.quality);
        // Memory and quality must be in place before Make, whose step picks the set.
        engine().Service<engine::ApplicationState>().systemMemorySize = c.memory;
        PrefsManager::SetGameQuality(c.quality);
        engine::Camera* camera = Make<game::CameraCulling>();
        const auto& d = camera->layerCullDistances;
        EXPECT_EQ(d[20], c.normal ? 600 : 300);
        EXPECT_EQ(d[21], c.normal ? 250 : 120);
        EXPECT_EQ(d[8], c.normal ? 90 : 45);
        EXPECT_EQ(camera->farClipPlane, c.normal ? 1000 : 450);
        for (int layer : {0, 9, 11, 31}) EXPECT_EQ(d[static_cast<std::size_t>(layer)], 0) << layer;
    }
}

TEST_F(CameraCullingTest, TheOldSetWritesItsOwnLayersAndItsReapplyLayers) {
    engine::Camera* camera = Make<game::CameraCulling_old>();
    // A reference, not a copy, so the checks after the second step see the rewritten array.
    auto& d = camera->layerCullDistances;
    EXPECT_EQ(d[11], 600);
    EXPECT_EQ(d[12], 250);
    EXPECT_EQ(d[13], 90);
    // Still zero after the first pass, which proves that the 600 below comes from the reapply, on
    // layers 27, 26 and 25.
    EXPECT_EQ(d[27], 0);
    camera->gameObject()->GetComponent<game::CameraCulling_old>()->updatevalue = true;
    step();
    EXPECT_EQ(d[27], 600);
    EXPECT_EQ(d[26], 250);
    EXPECT_EQ(d[25], 90);
    EXPECT_FALSE(camera->gameObject()->GetComponent<game::CameraCulling_old>()->updatevalue);
}

}  // namespace

namespace {

TEST_F(CameraCullingTest, WithoutACameraTheDistancesAreKeptAndNothingBreaks) {
    engine().Service<engine::ApplicationState>().systemMemorySize = 1024;
    auto* culling = engine::GameObject::Create("NoCamera")->AddComponent<game::CameraCulling>();
    culling->LowLargeDistance = 300;
    // With 1024 MB the low set applies, yet with no camera layer 20 must stay 0 instead of taking
    // 300, both on this first pass and on the one requested through updatevalue.
    step();
    culling->updatevalue = true;
    step();
    EXPECT_EQ(culling->layerDistances()[20], 0);
}

}  // namespace
