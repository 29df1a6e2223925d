#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/missions/MissionTrigger.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// A portal on its own: its banner follows a player transform, no scene around it.
class MissionBannerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        GameObject* zone = GameObject::Create("Zone");
        trigger = zone->AddComponent<game::MissionTrigger>();
        trigger->POrtalActiveRange = 30;
        GameObject* banner = GameObject::Create("Banner", zone->transform());
        canvas = banner->AddComponent<engine::RectTransform>();
        canvas->anchoredPosition = {5, 7};
        player = GameObject::Create("Player");
        trigger->Player = player->transform();
        trigger->CanvasTransform = canvas;
    }

    void StandAt(float distance) { player->transform()->SetPosition({distance, 0, 0}); }

    engine::Ref<game::MissionTrigger> trigger;
    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<GameObject> player;
};

TEST_F(MissionBannerTest, HeightFollowsAtOnceAndScaleEasesBetweenTheRangeEdgeAndTheZone) {
    // Out of range the banner keeps what it had.
    StandAt(31);
    step();
    EXPECT_FLOAT_EQ(trigger->targetHeightValue(), 7);
    EXPECT_FLOAT_EQ(canvas->anchoredPosition.y, 7);

    StandAt(30);
    step();
    EXPECT_NEAR(trigger->targetHeightValue(), 3.9374f, 1e-4f);
    EXPECT_NEAR(trigger->targetScaleValue(), 0.6f, 1e-5f);
    EXPECT_NEAR(canvas->anchoredPosition.y, 3.9374f, 1e-4f);
    EXPECT_FLOAT_EQ(canvas->anchoredPosition.x, 5);
    // A fifth of the way per 0.02 s frame.
    EXPECT_NEAR(trigger->currentScaleValue(), 0.12f, 1e-5f);
    step(40);
    EXPECT_NEAR(trigger->currentScaleValue(), 0.6f, 1e-3f);
    EXPECT_NEAR(canvas->localScale().x, trigger->currentScaleValue(), 1e-6f);

    // Just outside a fifth of the range the height is still above 1; inside, it is kept.
    StandAt(7);
    step();
    const float lastAbove = canvas->anchoredPosition.y;
    EXPECT_GT(lastAbove, 1);
    StandAt(0);
    step();
    EXPECT_NEAR(trigger->targetHeightValue(), 0.15f, 1e-5f);
    EXPECT_NEAR(trigger->targetScaleValue(), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(canvas->anchoredPosition.y, lastAbove);
    step(40);
    EXPECT_NEAR(trigger->currentScaleValue(), 0.2f, 1e-3f);
}

}  // namespace
