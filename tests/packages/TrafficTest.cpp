/*
 * Exercises traffic from the single car up to the pool that fills the roads. The first fixture
 * lays one spline lane over flat ground and builds cars by hand, to check lane riding, steering
 * back, braking for obstacles, hiding under the parent root and the choice of lane. The second
 * builds two looped lanes, a car template and a spawner around a view point, to check placement,
 * recycling and the replacement of lost cars. Cars and spawners act only as frames are stepped, so
 * the tests set up state, advance time, and then read distances, speeds and active flags.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/traffic/TrafficAI.h"
#include "packages/traffic/TrafficAntiRollBar.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficCarsParentObject.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/train/Spline.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::Spline;
using packages::TrafficAI;
using packages::TrafficAntiRollBar;
using packages::TrafficCar;
using packages::TrafficCarsParentObject;
using packages::TrafficSpawner;

// A road with one open lane: 100 units straight north, then a bend east.
class TrafficTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        GameObject* ground = GameObject::Create("ground");
        // The box is one unit thick, so its top face lies at y = 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({600, 1, 600});
        lane = GameObject::Create("lane")->AddComponent<Spline>();
        lane->SetControlPoints(
            {{0, 0.75f, 0}, {0, 0.75f, 100}, {40, 0.75f, 140}, {140, 0.75f, 140}});
    }
    // A car body: kinematic for lane riding, dynamic to be driven.
    TrafficCar* Car(const Vector3& at, bool kinematic) {
        GameObject* go = GameObject::Create("traffic car");
        go->SetTag("TrafficCar");
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize({1.8f, 1.4f, 4});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(1000);
        rb->SetIsKinematic(kinematic);
        auto* car = go->AddComponent<TrafficCar>();
        // Given before the first step, so the car has its lane when it first runs.
        car->lane = lane;
        return car;
    }
    // Drops the height of both points before measuring, so a body that rides higher or lower than
    // the spline does not count as off its lane.
    float offLane(const TrafficCar& car) const {
        const Vector3 p = car.transform()->position();
        const Vector3 q = lane->GetPointAtDistance(lane->GetClosestDistance(p));
        return Vector3::Distance({p.x, 0, p.z}, {q.x, 0, q.z});
    }

    Spline* lane = nullptr;
};

TEST_F(TrafficTest, AKinematicCarRidesItsLaneAtItsSpeed) {
    TrafficCar* car = Car({0.5f, 0.75f, 10}, true);
    step();
    EXPECT_TRUE(car->isEngineRunning());
    EXPECT_NEAR(car->distance(), 10, 0.2f);  // joins the lane where it stands

    // The time needed to reach full speed from rest at constant acceleration, with a second to
    // spare.
    advance(car->speed / car->acceleration + 1);
    EXPECT_FLOAT_EQ(car->currentSpeed(), car->speed);
    const float d = car->distance();
    advance(2);
    EXPECT_NEAR(car->distance() - d, 2 * car->speed, 0.5f);
    EXPECT_LT(offLane(*car), 0.01f);
    // Both are unit vectors, so a dot product of 1 means that the car points exactly along the
    // lane.
    EXPECT_NEAR(
        Vector3::Dot(car->transform()->forward(), lane->GetTangentAtDistance(car->distance())), 1,
        1e-3f);

    // Through the bend and to rest at the end of an open lane.
    advance(30);
    EXPECT_TRUE(car->reachedLaneEnd());
    EXPECT_FLOAT_EQ(car->currentSpeed(), 0);
    EXPECT_NEAR(Vector3::Distance(car->transform()->position(), {140, 0.75f, 140}), 0, 0.05f);
}

TEST_F(TrafficTest, AStoppedEngineRollsTheCarToRestAndAStartedOneMovesItAgain) {
    TrafficCar* car = Car({0, 0.75f, 0}, true);
    car->engineOnAtStart = false;
    advance(1);
    EXPECT_FALSE(car->isEngineRunning());
    EXPECT_FLOAT_EQ(car->distance(), 0);

    car->StartEngine();
    car->StartEngine();  // starting a running engine changes nothing
    advance(3);
    EXPECT_GT(car->currentSpeed(), 9.f);
    car->StopEngine();
    // Long enough to lose full speed at the rate it was gained, plus a tenth of a second, whatever
    // speed the car had reached.
    advance(car->speed / car->acceleration + 0.1);
    EXPECT_FLOAT_EQ(car->currentSpeed(), 0);
    // The distance is taken once the car stands still, so the next second would expose any
    // creeping.
    const float rest = car->distance();
    advance(1);
    EXPECT_FLOAT_EQ(car->distance(), rest);
}

TEST_F(TrafficTest, ADynamicCarKnockedOffItsLaneDrivesBackOntoIt) {
    // Starts six units to the side of the lane with a dynamic body, so it has to steer back
    // through physics instead of being placed on the spline.
    TrafficCar* car = Car({6, 0.75f, 5}, false);
    car->gameObject()->AddComponent<TrafficAntiRollBar>();
    advance(8);
    EXPECT_LT(offLane(*car), 0.5f);
    EXPECT_GT(car->distance(), 40.f);
    // An up vector this close to vertical shows that the car neither rolled over nor kept leaning
    // after the swerve.
    EXPECT_GT(car->transform()->up().y, 0.98f);
    EXPECT_GT(
        Vector3::Dot(car->transform()->forward(), lane->GetTangentAtDistance(car->distance())),
        0.98f);
}

TEST_F(TrafficTest, TheAIBrakesForWhatIsAheadAndDrivesOnOnceItIsGone) {
    TrafficCar* car = Car({0, 0.75f, 0}, true);
    auto* ai = car->gameObject()->AddComponent<TrafficAI>();
    int blocked = 0;
    ai->onBlocked.AddListener([&blocked] { ++blocked; });
    GameObject* block = GameObject::Create("block");
    block->transform()->SetPosition({0, 1, 40});
    block->AddComponent<BoxCollider>()->SetSize({4, 2, 1});
    advance(10);
    EXPECT_TRUE(ai->obstacleAhead());
    EXPECT_FLOAT_EQ(car->currentSpeed(), 0);
    EXPECT_LT(car->distance(), 40 - 2.f);
    // Held up all that while: told once.
    EXPECT_EQ(blocked, 1);

    block->SetActive(false);
    advance(1);
    EXPECT_FALSE(ai->obstacleAhead());
    EXPECT_GT(car->currentSpeed(), 0.f);

    // A hold-up shorter than blockedSeconds is not one; a new long one is told again.
    auto blockAhead = [&] {
        // Seven units from the car's centre, less 2 for its half length and 0.5 for the block's,
        // leaves a gap of about 4.5. The block is turned with the lane, so it also stands square
        // across the road in the bend.
        block->transform()->SetPositionAndRotation(lane->GetPointAtDistance(car->distance() + 7),
                                                   lane->GetRotationAtDistance(car->distance() + 7));
        block->SetActive(true);
    };
    blockAhead();
    advance(ai->blockedSeconds / 2);
    EXPECT_TRUE(ai->obstacleAhead());
    block->SetActive(false);
    // The free half second ends this hold-up, so its waiting time must not carry over into the
    // next one.
    advance(0.5);
    EXPECT_EQ(blocked, 1);
    blockAhead();
    advance(ai->blockedSeconds + 0.5);
    EXPECT_EQ(blocked, 2);
    block->SetActive(false);
    advance(1);

    // With detection off it drives into whatever is there.
    block->SetActive(true);
    ai->detectObstacles = false;
    advance(1);
    EXPECT_FALSE(car->isBraking());
}

TEST_F(TrafficTest, TheParentRootHidesAndShowsItsCars) {
    GameObject* rootObject = GameObject::Create("TrafficCarsParentObject");
    auto* root = rootObject->AddComponent<TrafficCarsParentObject>();
    // Set as soon as the component is added, before any frame is stepped.
    EXPECT_EQ(TrafficCarsParentObject::Instance.get(), root);
    TrafficCar* a = Car({0, 0.75f, 0}, true);
    TrafficCar* b = Car({0, 0.75f, 30}, true);
    root->Add(a);
    root->Add(b);
    EXPECT_EQ(root->cars().size(), 2u);
    EXPECT_NEAR(b->transform()->position().z, 30, 1e-4f);
    advance(2);

    root->Hide();
    EXPECT_FALSE(root->isVisible());
    // Checked in the hierarchy, because hiding may act on the root and leave the car's own flag
    // alone.
    EXPECT_FALSE(a->gameObject()->activeInHierarchy());
    EXPECT_EQ(root->cars().size(), 2u);
    // A hidden car must stand still: two seconds pass and its distance may not change until the
    // root is shown again.
    const float held = a->distance();
    advance(2);
    EXPECT_FLOAT_EQ(a->distance(), held);

    root->Show();
    advance(1);
    EXPECT_GT(a->distance(), held);
}

TEST_F(TrafficTest, TheSearchNearTheLastDistanceFindsWhatTheWholeSearchFinds) {
    // Closing joins the last point to the first, so a search near one end has to continue at the
    // other. In the third case the hint lies 3 short of the end while the point is about 1 past
    // the start, roughly 4 units away across the seam.
    lane->SetClosed(true);
    // On the track, beside it, across the closing seam, and far off (the whole search).
    struct Case {
        Vector3 point;
        float near;
    } cases[] = {{{0.3f, 0.75f, 50}, 48}, {{3, 0.75f, 120}, 125}, {{0.5f, 0.75f, 1}, lane->length() - 3},
                 {{5, 0.75f, -1}, 2}, {{100, 0.75f, 20}, 10}};
    for (const Case& c : cases) {
        const float whole = lane->GetClosestDistance(c.point);
        EXPECT_NEAR(lane->GetClosestDistance(c.point, c.near, 12), whole, 1e-3f) << c.point.x << "," << c.point.z;
    }
    lane->SetClosed(false);
    // On an open lane the search stops at the ends instead of wrapping: a point 5 behind the start
    // gives 0, and one beside the last point gives the full length.
    EXPECT_NEAR(lane->GetClosestDistance({0, 0.75f, -5}, 1, 12), 0, 1e-4f);
    EXPECT_NEAR(lane->GetClosestDistance({140, 0.75f, 150}, lane->length() - 1, 12), lane->length(), 0.01f);
}

TEST_F(TrafficTest, AnEnabledCarJoinsTheNearestLaneRunningItsWayOrStaysParked) {
    // A second lane beside the first, running south.
    Spline* back = GameObject::Create("back")->AddComponent<Spline>();
    back->SetControlPoints({{6, 0.75f, 100}, {6, 0.75f, 0}});
    // One list shared by the three cars, each of which picks its lane from it.
    auto network = std::make_shared<TrafficCar::Lanes>(TrafficCar::Lanes{lane, back});

    // Facing north beside the southbound lane, even its own: it takes the northbound one,
    // farther off.
    TrafficCar* north = Car({4.5f, 0.75f, 20}, false);
    north->network = network;
    north->lane = back;
    // Facing south there: the southbound one.
    TrafficCar* south = Car({4.5f, 0.75f, 60}, false);
    south->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    south->network = network;
    south->lane = lane;
    // Left in a field: parked, not driving back across it.
    TrafficCar* field = Car({40, 0.75f, 40}, false);
    field->network = network;
    // A single step is enough for each car to choose its lane or to park.
    step();
    EXPECT_EQ(north->lane.get(), lane);
    EXPECT_EQ(south->lane.get(), back);
    EXPECT_TRUE(field->isParked());
    advance(3);
    // The two cars started at z = 20 and z = 60, so these bounds show each one moving at least 10
    // units in its own direction.
    EXPECT_GT(north->transform()->position().z, 30.f);
    EXPECT_LT(south->transform()->position().z, 50.f);
    EXPECT_LT(Vector3::Distance(field->transform()->position(), {40, 0.75f, 40}), 0.1f);

    // Switched off and on again near a lane, it joins it.
    field->SetEnabled(false);
    field->transform()->SetPosition({1, 0.75f, 10});
    // The body is moved together with the transform, so the two agree on the position when the car
    // is enabled again.
    field->GetComponent<Rigidbody>()->SetPosition({1, 0.75f, 10});
    field->SetEnabled(true);
    advance(2);
    EXPECT_FALSE(field->isParked());
    EXPECT_EQ(field->lane.get(), lane);
    // It joined at about 10, so more than 12 shows that it is driving and not merely attached to
    // the lane.
    EXPECT_GT(field->distance(), 12.f);
}

// A spawner over a square loop of two lanes, with a pool of plain lane cars.
class TrafficSpawnerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        GameObject* ground = GameObject::Create("ground");
        // The ground has a layer of its own so that the spawner's obstacle mask, set below, can
        // leave it out; otherwise the road surface could count as something in the way.
        ground->SetLayer(9);
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({800, 1, 800});
        engine().RegisterTemplate("Plain", [](GameObject& root) {
            root.SetTag("TrafficCar");
            auto* box = root.AddComponent<BoxCollider>();
            box->SetSize({1.8f, 1.4f, 4});
            // Lifts the 1.4 high box by half its height, so its underside is level with the car's
            // origin and rests on the road at y = 0.
            box->SetCenter({0, 0.7f, 0});
            root.AddComponent<Rigidbody>()->SetMass(1000);
            root.AddComponent<TrafficCar>();
        });
        auto loop = [](const char* name, std::vector<Vector3> points) {
            Spline* s = GameObject::Create(name)->AddComponent<Spline>();
            s->SetInterpolation(Spline::Interpolation::Linear);
            s->SetControlPoints(std::move(points));
            s->SetClosed(true);
            return s;
        };
        // The loops run in opposite directions, 6 units apart: the first goes east along its
        // southern side, the second goes west along its own.
        a = loop("a", {{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}});
        b = loop("b", {{-94, 0, 94}, {94, 0, 94}, {94, 0, -94}, {-94, 0, -94}});
        root = GameObject::Create("TrafficCars")->AddComponent<TrafficCarsParentObject>();
        view = GameObject::Create("view")->transform();
        // On the southern side of the outer loop, halfway along. The rotation is left as created,
        // so the view faces north across the square.
        view->SetPosition({0, 2, -100});
        spawner = GameObject::Create("spawner")->AddComponent<TrafficSpawner>();
        spawner->root = root;
        spawner->center = view;
        spawner->lanes = {a, b};
        spawner->templates = {"Plain"};
        spawner->poolSize = 8;
        spawner->obstacleLayers = ~(1 << 9);
    }
    // Looks a car up by its slot's name and gives null when no slot has it, so callers check the
    // result before use.
    TrafficCar* CarNamed(const std::string& name) {
        for (const auto& slot : spawner->slots())
            if (slot.name == name) return slot.car.get();
        return nullptr;
    }

    Spline* a = nullptr;
    Spline* b = nullptr;
    TrafficCarsParentObject* root = nullptr;
    Transform* view = nullptr;
    TrafficSpawner* spawner = nullptr;
};

TEST_F(TrafficSpawnerTest, ThePoolIsNamedAndPutDownOutOfView) {
    step();
    ASSERT_EQ(spawner->slots().size(), 8u);
    EXPECT_EQ(spawner->activeCount(), 8);
    for (std::size_t i = 0; i < spawner->slots().size(); ++i) {
        const auto& slot = spawner->slots()[i];
        EXPECT_EQ(slot.object->name(), "TrafficCar_" + std::to_string(i));
        EXPECT_EQ(slot.object->transform()->parent(), root->transform());
        const Vector3 p = slot.object->transform()->position();
        const float d = Vector3::Distance({p.x, 0, p.z}, {0, 0, -100});
        EXPECT_LE(d, spawner->spawnRadius);
        EXPECT_GE(d, spawner->minSpawnDistance);
        // The view looks north: what is ahead within the hidden distance stays empty.
        const bool ahead = p.z > -100 && std::abs(p.x) < (p.z + 100) * 1.8f;
        EXPECT_FALSE(ahead && d < spawner->hiddenDistance) << p.x << "," << p.z;
    }
}

TEST_F(TrafficSpawnerTest, TheSameSeedPutsThePoolDownAlike) {
    // A twin over the same roads raised out of the way (the spawner measures on the ground
    // plane), minding none of the other's cars.
    std::vector<engine::Ref<Spline>> raised;
    for (Spline* lane : {a, b}) {
        GameObject* copy = GameObject::Create("raised");
        copy->transform()->SetPosition({0, 50, 0});
        Spline* s = copy->AddComponent<Spline>();
        s->SetInterpolation(Spline::Interpolation::Linear);
        // The points are copied as they are and the object's height does the raising, so both sets
        // of lanes match on the ground plane.
        s->SetControlPoints(lane->controlPoints());
        s->SetClosed(true);
        raised.push_back(s);
    }
    auto* twin = GameObject::Create("twin")->AddComponent<TrafficSpawner>();
    twin->root = GameObject::Create("TwinCars")->AddComponent<TrafficCarsParentObject>();
    twin->center = view;
    twin->lanes = raised;
    twin->templates = {"Plain"};
    twin->poolSize = spawner->poolSize;
    // With empty masks neither spawner finds obstacles, so one pool's cars cannot change where the
    // other's are put down.
    spawner->obstacleLayers = twin->obstacleLayers = 0;
    step();
    ASSERT_EQ(twin->slots().size(), spawner->slots().size());
    // Compared slot by slot, not as sets: the same seed must give the same order too. Height is
    // dropped because the twin's roads lie 50 units higher.
    for (std::size_t i = 0; i < twin->slots().size(); ++i) {
        const Vector3 p = twin->slots()[i].object->transform()->position();
        const Vector3 q = spawner->slots()[i].object->transform()->position();
        EXPECT_LT(Vector3::Distance({p.x, 0, p.z}, {q.x, 0, q.z}), 1e-3f);
    }
}

TEST_F(TrafficSpawnerTest, FarCarsAreRecycledButNeverTheDrivenOneWhichComesHomeWhenLeft) {
    step();
    TrafficCar* driven = CarNamed("TrafficCar_3");
    ASSERT_TRUE(driven);
    // Taken over: out of traffic control and out from under the root.
    driven->SetEnabled(false);
    GameObject* elsewhere = GameObject::Create("AllCars");
    driven->transform()->SetParent(elsewhere->transform(), true);
    // The view moves far away: every car under traffic control goes off the road.
    view->SetPosition({0, 2, 400});
    step();
    for (const auto& slot : spawner->slots())
        if (slot.car.get() != driven) {
            EXPECT_FALSE(slot.object->activeSelf());
        }
    EXPECT_TRUE(driven->gameObject()->activeSelf());
    EXPECT_EQ(driven->transform()->parent(), elsewhere->transform());

    // Left to traffic again: back under the root, so that hiding the root hides it.
    driven->SetEnabled(true);
    step();
    EXPECT_EQ(driven->transform()->parent(), root->transform());
}

TEST_F(TrafficSpawnerTest, HiddenTrafficNeitherSpawnsNorRecyclesAndALostCarIsReplacedUnderANewName) {
    step();
    std::vector<std::string> lost;
    spawner->onCarLost.AddListener([&lost](const std::string& name) { lost.push_back(name); });
    root->Hide();
    view->SetPosition({0, 2, 400});
    advance(1);
    // Hiding the root leaves each car's own flag set, whereas recycling clears it. Flags still set
    // here mean that nothing was recycled, although the view is already far away.
    for (const auto& slot : spawner->slots()) EXPECT_TRUE(slot.object->activeSelf());
    root->Show();
    // The first step after showing catches up: the whole pool is now too far away and is taken off
    // the road.
    step();
    EXPECT_EQ(spawner->activeCount(), 0);

    view->SetPosition({0, 2, -100});
    advance(1);
    EXPECT_GT(spawner->activeCount(), 0);
    // Destroyed from outside the spawner, which has to notice by itself that the slot's object is
    // gone.
    engine::Destroy(spawner->slots()[2].object.get());
    step(2);
    EXPECT_EQ(lost, std::vector<std::string>{"TrafficCar_2"});
    // The first eight cars used the numbers 0 to 7, so the replacement gets 8 while staying in
    // slot 2. From here on a slot's index and the number in its name can differ, which is why cars
    // are looked up by name.
    EXPECT_EQ(spawner->slots()[2].name, "TrafficCar_8");
    EXPECT_EQ(spawner->slots().size(), 8u);
}

}  // namespace
