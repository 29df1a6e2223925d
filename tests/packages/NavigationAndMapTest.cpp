/*
 * Covers the HUD navigation markers, the minimap camera and the path line drawn on the map. In
 * each case the test wires up transforms, steps the engine, and reads the result the component
 * derived from them. The references can be swapped or moved at run time, so later steps must
 * follow the new positions and not cached ones.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "packages/hudnav/HudNavigationElement.h"
#include "packages/hudnav/HudNavigationSystem.h"
#include "packages/minimap/MinimapPathDrawer.h"
#include "packages/minimap/MinimapSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::HudNavigationElement;
using packages::HudNavigationSystem;
using packages::MinimapPathDrawer;
using packages::MinimapSystem;

// Elements are built by a helper so a test can add them before or after the system; both must end
// up measured.
class NavigationTest : public testsupport::EngineTest {
protected:
    HudNavigationElement* Element(const char* name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<HudNavigationElement>();
    }
};

TEST_F(NavigationTest, MeasuresEveryElementAgainstThePlayer) {
    // Joins before the system exists.
    HudNavigationElement* ahead = Element("ahead", {0, 0, 10});

    GameObject* player = GameObject::Create("player");
    GameObject* eye = GameObject::Create("eye");
    // The eye sits behind the player and looks along +Z, so what is on screen and what is near the
    // player are separate questions.
    eye->transform()->SetPosition({0, 1, -5});
    auto* system = GameObject::Create("hud")->AddComponent<HudNavigationSystem>();
    system->PlayerController = player->transform();
    system->PlayerCamera = eye->AddComponent<Camera>();
    ASSERT_EQ(HudNavigationSystem::Instance.get(), system);

    HudNavigationElement* behind = Element("behind", {0, 0, -20});
    HudNavigationElement* hidden = Element("hidden", {3, 0, 4});
    // Turns off only the marker: distance and on-screen state are still worked out.
    hidden->showIndicator = false;
    step();

    // Measured from the player at the origin; from the eye it would be about 15.
    EXPECT_NEAR(ahead->distance(), 10, 1e-4f);
    EXPECT_TRUE(ahead->isOnScreen());
    EXPECT_TRUE(ahead->isIndicatorVisible());
    EXPECT_NEAR(behind->distance(), 20, 1e-4f);
    // At z = -20 the element lies behind the eye at z = -5, so it is off screen although its
    // distance is valid.
    EXPECT_FALSE(behind->isOnScreen());
    EXPECT_FALSE(behind->isIndicatorVisible());
    // sqrt(3² + 4²) = 5.
    EXPECT_NEAR(hidden->distance(), 5, 1e-4f);
    EXPECT_TRUE(hidden->isOnScreen());
    EXPECT_FALSE(hidden->isIndicatorVisible());

    // Re-pointed to another body, as on getting into a car.
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({0, 0, 30});
    system->PlayerController = car->transform();
    step();
    // The car is at z = 30 and the element at z = 10, so the distance becomes 20.
    EXPECT_NEAR(ahead->distance(), 20, 1e-4f);

    system->EnableSystem(false);
    EXPECT_FALSE(system->isEnabled());
    // Disabling hides the indicators at once, before any step, and the step after it must not
    // bring them back.
    EXPECT_FALSE(ahead->isIndicatorVisible());
    step();
    EXPECT_FALSE(ahead->isIndicatorVisible());
    system->EnableSystem(true);
    step();
    EXPECT_TRUE(ahead->isIndicatorVisible());

    behind->gameObject()->SetActive(false);
    // Three elements joined; deactivating one takes it off the list without waiting for a step.
    EXPECT_EQ(system->elements().size(), 2u);
}

// Adds nothing to the engine fixture and only gives the map tests their own suite name.
class MapTest : public testsupport::EngineTest {};

TEST_F(MapTest, MinimapCameraStaysOverThePlayerAndTurnsWithIt) {
    GameObject* player = GameObject::Create("player");
    GameObject* map = GameObject::Create("map");
    GameObject* eye = GameObject::Create("mapCam", map->transform());
    eye->transform()->SetPosition({0, 50, 0});
    eye->AddComponent<Camera>();
    auto* minimap = map->AddComponent<MinimapSystem>();
    minimap->playerTransform = player->transform();
    EXPECT_EQ(MinimapSystem::Instance.get(), minimap);

    player->transform()->SetPosition({5, 2, 7});
    player->transform()->SetEulerAngles({0, 30, 0});
    step();
    const Transform* view = eye->transform();
    // The camera takes x and z from the player but keeps its own height: 50, not the player's 2 or
    // a sum of 52.
    EXPECT_NEAR(Vector3::Distance(view->position(), {5, 50, 7}), 0, 1e-4f);
    EXPECT_NEAR(view->forward().y, -1, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(view->eulerAngles().y, 30), 0, 0.01f);
}

TEST_F(MapTest, PathDrawerKeepsAStraightLineToItsTarget) {
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({1, 0, 1});
    auto* path = car->AddComponent<MinimapPathDrawer>();
    // The test adds no line renderer itself, so the drawer must have one as soon as it is added.
    ASSERT_TRUE(path->line);
    step();
    // With no target the line has no points at all, so nothing is drawn.
    EXPECT_EQ(path->line->positionCount(), 0);

    GameObject* goal = GameObject::Create("goal");
    goal->transform()->SetPosition({4, 0, 5});
    path->SetTarget(goal->transform());
    // SetTarget fills in both ends immediately; later steps keep them up to date as the goal
    // moves.
    EXPECT_EQ(path->line->positionCount(), 2);
    goal->transform()->SetPosition({10, 0, 10});
    step();
    EXPECT_EQ(path->line->GetPosition(0), Vector3(1, 0, 1));  // from its own object
    EXPECT_EQ(path->line->GetPosition(1), Vector3(10, 0, 10));

    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({-3, 0, 0});
    // An assigned source replaces the drawer's own object as the start of the line.
    path->source = other->transform();
    step();
    EXPECT_EQ(path->line->GetPosition(0), Vector3(-3, 0, 0));

    path->ClearPath();
    // The step proves that the cleared line is not drawn again from a leftover target.
    step();
    EXPECT_EQ(path->line->positionCount(), 0);
    EXPECT_FALSE(path->target);
}

}  // namespace
