#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "packages/cameras/PerlinNoise.h"
#include "packages/cameras/VirtualCamera.h"
#include "support/EngineFixture.h"

namespace {

class VirtualCameraTest : public testsupport::EngineTest {};

// The camera keeps the noise module it found, so it must see one added or destroyed later.
TEST_F(VirtualCameraTest, TheNoiseModuleIsTheOneOnTheObjectNow) {
    engine::GameObject* go = engine::GameObject::Create("Camera");
    auto* camera = go->AddComponent<packages::VirtualCamera>();
    step();
    EXPECT_EQ(camera->noise(), nullptr);

    auto* shake = go->AddComponent<packages::PerlinNoise>();
    EXPECT_EQ(camera->noise(), shake) << "added after the first look";

    engine::Destroy(shake);
    step();
    EXPECT_EQ(camera->noise(), nullptr) << "destroyed";

    auto* again = go->AddComponent<packages::PerlinNoise>();
    EXPECT_EQ(camera->noise(), again);
}

}  // namespace
