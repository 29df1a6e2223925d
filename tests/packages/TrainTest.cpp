/*
 * Tests distance-based travel along a spline, first on the curve alone and then with a train and
 * its wagons riding it. The train fixture builds on the spline fixture: the locomotive's position
 * on the track is a single distance, and the track turns that distance into a point and a tangent,
 * for the wagons as well at a fixed spacing behind. The cases compare objects in the scene with
 * what the track reports for the same distance, so they hold for whatever speed and acceleration
 * the train has by default.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "packages/train/Spline.h"
#include "packages/train/TrainCarManager.h"
#include "packages/train/TrainManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::Spline;
using packages::TrainCarManager;
using packages::TrainManager;

class SplineTest : public testsupport::EngineTest {
protected:
    Spline* Make(std::vector<Vector3> points, bool closed,
                 Spline::Interpolation interpolation = Spline::Interpolation::CatmullRom) {
        auto* s = GameObject::Create("track")->AddComponent<Spline>();
        s->SetControlPoints(std::move(points));
        s->SetClosed(closed);
        s->SetInterpolation(interpolation);
        return s;
    }
    // Compares by straight-line distance, so one tolerance covers all three axes and a tolerance
    // of 0 demands the same point. On failure it prints the first argument, the actual value.
    static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
        EXPECT_NEAR(Vector3::Distance(a, b), 0, tolerance) << a.x << "," << a.y << "," << a.z;
    }
};

TEST_F(SplineTest, AStraightTrackIsMeasuredAndFoldedAtItsEnds) {
    // Evenly spaced points on a line: the curve is the line itself, either way.
    for (auto interpolation : {Spline::Interpolation::Linear, Spline::Interpolation::CatmullRom}) {
        Spline* s = Make({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, false, interpolation);
        EXPECT_NEAR(s->length(), 20, 1e-3f);
        ExpectNear(s->GetPointAtDistance(7.5f), {0, 0, 7.5f}, 1e-3f);
        ExpectNear(s->GetTangentAtDistance(15), Vector3::forward(), 1e-4f);
        // An open track clamps distances outside its range: -5 gives the start and 50 gives the
        // end at 20.
        ExpectNear(s->GetPointAtDistance(-5), {0, 0, 0}, 1e-4f);
        ExpectNear(s->GetPointAtDistance(50), {0, 0, 20}, 1e-4f);
        // The query point lies 3 aside and 1 above the line; its nearest point on the line is at z
        // = 12, which is also the distance from the start.
        EXPECT_NEAR(s->GetClosestDistance({3, 1, 12}), 12, 1e-3f);
    }
}

TEST_F(SplineTest, AClosedCurvePassesThroughEveryPointAndWrapsRound) {
    const std::vector<Vector3> square{{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}};
    Spline* s = Make(square, true);
    // Distance along the track is arc length: short steps add up to the whole.
    float walked = 0;
    // Sums chords of 0.05; min shortens the last one so that the walk ends exactly at the full
    // length. Chords cut corners slightly, hence the tolerance of a thousandth of the length.
    for (float d = 0; d < s->length(); d += 0.05f)
        walked += Vector3::Distance(s->GetPointAtDistance(d),
                                    s->GetPointAtDistance(std::min(d + 0.05f, s->length())));
    EXPECT_NEAR(walked, s->length(), s->length() * 1e-3f);
    for (const Vector3& p : square)
        ExpectNear(s->GetPointAtDistance(s->GetClosestDistance(p)), p, 1e-3f);
    const float d = 13;
    ExpectNear(s->GetPointAtDistance(d + s->length()), s->GetPointAtDistance(d), 1e-3f);
    // Two laps back checks that wrapping copes with negative distances and with more than one lap,
    // not just one subtraction.
    ExpectNear(s->GetPointAtDistance(d - 2 * s->length()), s->GetPointAtDistance(d), 1e-3f);
    // The tangent follows the direction of travel.
    const Vector3 a = s->GetPointAtDistance(d);
    const Vector3 b = s->GetPointAtDistance(d + 0.01f);
    ExpectNear(s->GetTangentAtDistance(d), (b - a).normalized(), 1e-2f);
}

TEST_F(SplineTest, FollowsItsTransformAndItsEdits) {
    Spline* s = Make({{0, 0, 0}, {0, 0, 10}}, false, Spline::Interpolation::Linear);
    s->transform()->SetPosition({5, 0, 0});
    s->transform()->SetEulerAngles({0, 90, 0});
    // The yaw of 90 degrees turns local +Z into world +X, so the local point (0, 0, 10) lands at
    // 10 + 5 = 15 on X.
    ExpectNear(s->GetPointAtDistance(10), {15, 0, 0}, 1e-3f);
    ExpectNear(s->GetTangentAtDistance(5), Vector3::right(), 1e-4f);
    // The new point extends the line from 10 to 30, so the length has to be measured again after
    // an edit.
    s->AddControlPoint({0, 0, 30});
    EXPECT_NEAR(s->length(), 30, 1e-3f);
}

TEST_F(SplineTest, ATrackWithoutSegmentsStaysPut) {
    Spline* s = Make({}, false);
    s->transform()->SetPosition({1, 2, 3});
    EXPECT_FLOAT_EQ(s->length(), 0);
    // With no control points each distance maps to the object's own position, hence the tolerance
    // of 0; with a single point it maps to that point, here (1, 2, 3) + (0, 0, 1).
    ExpectNear(s->GetPointAtDistance(4), {1, 2, 3}, 0);
    s->SetControlPoints({{0, 0, 1}});
    ExpectNear(s->GetPointAtDistance(4), {1, 2, 4}, 1e-5f);
    ExpectNear(s->GetTangentAtDistance(4), Vector3::forward(), 1e-5f);
}

// A locomotive and three wagons on a closed loop.
class TrainTest : public SplineTest {
protected:
    void SetUp() override {
        track = Make({{0, 0, 0}, {200, 0, 0}, {200, 0, 120}, {0, 0, 120}}, true);
        GameObject* root = GameObject::Create("Train");
        train = root->AddComponent<TrainManager>();
        train->track = track;
        // Zero places the train at the start of the track; a negative distance would mean it has
        // not been placed yet.
        train->distance = 0;
        train->exitPoint = GameObject::Create("exit", root->transform())->transform();
        cars = GameObject::Create("cars", root->transform())->AddComponent<TrainCarManager>();
        for (int i = 0; i < 3; ++i)
            cars->wagons.push_back(GameObject::Create("wagon")->transform());
        cars->spacing = 10;
    }
    // Distance covered since an earlier reading. The locomotive's distance wraps at the end of the
    // loop, so a negative difference gets one length added; this holds only for trips shorter than
    // one lap.
    float travelled(float from) const {
        float d = train->distance - from;
        if (d < 0) d += track->length();
        return d;
    }

    Spline* track = nullptr;
    TrainManager* train = nullptr;
    TrainCarManager* cars = nullptr;
};

TEST_F(TrainTest, StartsAndStopsSmoothlyAlongTheTrack) {
    step(10);
    EXPECT_FLOAT_EQ(train->distance, 0);
    ExpectNear(train->transform()->position(), {0, 0, 0}, 1e-4f);

    train->StartTrain();
    step();
    EXPECT_TRUE(train->isRunning());
    EXPECT_GT(train->currentSpeed(), 0.f);
    // One step after the start the train moves but is still far down its ramp: speed must build
    // up, not jump.
    EXPECT_LT(train->currentSpeed(), 1.f);
    const float rampTime = train->maxSpeed / train->acceleration;
    advance(rampTime + 1);
    EXPECT_FLOAT_EQ(train->currentSpeed(), train->maxSpeed);
    ExpectNear(train->transform()->position(), track->GetPointAtDistance(train->distance), 1e-4f);
    ExpectNear(train->transform()->forward(), track->GetTangentAtDistance(train->distance), 1e-3f);

    train->StopTrain();
    const float stopAt = train->distance;
    // Halfway through the braking ramp the train still has to be rolling; the second half plus 0.1
    // brings it to a full stop despite rounding to whole steps.
    advance(rampTime / 2);
    EXPECT_GT(train->currentSpeed(), 0.f);
    advance(rampTime / 2 + 0.1);
    EXPECT_FLOAT_EQ(train->currentSpeed(), 0);
    // Braking from v at a covers v^2 / 2a.
    EXPECT_NEAR(travelled(stopAt), train->maxSpeed * train->maxSpeed / (2 * train->acceleration),
                0.5f);
    const float rest = train->distance;
    step(20);
    EXPECT_FLOAT_EQ(train->distance, rest);
}

TEST_F(TrainTest, GoesRoundAClosedTrackAndOnlyMovesWhileEnabled) {
    train->maxSpeed = 40;
    train->acceleration = 40;
    train->StartTrain();
    // Time for one and a half laps at 40. The ramp takes one second and costs 20 units, so the
    // train still passes the end once and its distance must have wrapped.
    advance(track->length() / 40 * 1.5);
    EXPECT_LT(train->distance, track->length());
    EXPECT_GE(train->distance, 0.f);

    train->SetEnabled(false);
    const Vector3 held = train->transform()->position();
    step(20);
    ExpectNear(train->transform()->position(), held, 0);
}

TEST_F(TrainTest, WagonsKeepTheirSpacingBehindTheLocomotive) {
    train->StartTrain();
    // Through the first bend as well as on the straight.
    for (float seconds : {1.f, 15.f}) {
        // The times add up: the second round checks the wagons 16 seconds after the start.
        advance(seconds);
        for (std::size_t i = 0; i < cars->wagons.size(); ++i) {
            // Wagon 0 belongs 10 behind the locomotive and wagon 2 belongs 30 behind. Close to the
            // start this goes negative, and wrapping puts the wagon near the end of the loop.
            const float d =
                track->WrapDistance(train->distance - cars->spacing * static_cast<float>(i + 1));
            ExpectNear(cars->wagons[i]->position(), track->GetPointAtDistance(d), 1e-3f);
            ExpectNear(cars->wagons[i]->forward(), track->GetTangentAtDistance(d), 1e-3f);
            const Vector3 ahead =
                i == 0 ? train->transform()->position() : cars->wagons[i - 1]->position();
            // Spacing is kept along the curve, so the straight line between neighbours is at most
            // 10 and gets shorter in a bend; the lower bound of 9 allows for that.
            EXPECT_LE(Vector3::Distance(ahead, cars->wagons[i]->position()), cars->spacing + 1e-3f);
            EXPECT_GT(Vector3::Distance(ahead, cars->wagons[i]->position()), cars->spacing * 0.9f);
        }
    }
}

TEST_F(TrainTest, AnOpenLineBringsTheTrainToRestAtItsEnd) {
    track->SetClosed(false);
    train->StartTrain();
    // The 10 extra seconds make up for the time lost while accelerating.
    advance(track->length() / train->maxSpeed + 10);
    EXPECT_NEAR(train->distance, track->length(), 1e-3f);
    EXPECT_FLOAT_EQ(train->currentSpeed(), 0);
    // StopTrain is not called here: reaching the end of an open line ends the run by itself.
    EXPECT_FALSE(train->isRunning());
}

TEST_F(TrainTest, AnUnplacedTrainJoinsTheTrackWhereItStands) {
    train->distance = -1;
    train->transform()->SetPosition({50, 3, 1});
    // Switching off and on again makes the train look for its place with the new position. No step
    // runs in between, so joining has to happen within the enabling itself.
    train->SetEnabled(false);
    train->SetEnabled(true);
    EXPECT_NEAR(train->distance, 50, 0.5f);
    EXPECT_NEAR(train->transform()->position().y, 0, 1e-4f);
}

}  // namespace
