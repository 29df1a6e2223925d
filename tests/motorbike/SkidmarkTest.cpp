/*
 * Checks tyre marks from both ends. SkidmarkTest lays sections straight into the controller:
 * AddSkidMark returns the index of the section laid, the caller hands it back as the last one to
 * continue the trail, and -1 means there is no trail to continue. The mesh is written during an
 * engine step, so tests step before they read it. TyreSlipTest works on a bike instead, setting
 * its state by hand and calling the slip, smoke, sound and mark updates directly.
 */
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/motorbike/SkidmarkController.h"
#include "tests/motorbike/MotorbikeFixture.h"

namespace motorbiketest {

using game::Velomark::SkidmarkController;

class SkidmarkTest : public testsupport::EngineTest {
protected:
    SkidmarkTest() {
        GameObject* go = GameObject::Create("Skidmarks");
        // Placed away from the origin on purpose, so that finding it at zero later shows the
        // controller moved itself there. Marks are given in world positions.
        go->transform()->SetPosition({4, 1, 2});
        marks = go->AddComponent<SkidmarkController>();
        step(1);
    }
    // A trail of marks `spacing` apart along +Z, starting at z0.
    int Trail(int count, float spacing, float z0 = 0, int last = -1, float opacity = 1) {
        // Each returned index feeds the next call, which is what joins the marks. On an empty ring
        // Trail(3, 0.5f) lays z = 0, 0.5 and 1 and returns 2; pass that back as last to go on.
        for (int i = 0; i < count; ++i)
            last = marks->AddSkidMark({0, 0, z0 + spacing * static_cast<float>(i)}, Vector3::up(),
                                      opacity, last);
        return last;
    }
    SkidmarkController* marks = nullptr;
};

TEST_F(SkidmarkTest, SitsAtTheOriginWithItsOwnUnshadedMesh) {
    EXPECT_EQ(marks->transform()->position(), Vector3::zero());
    auto* renderer = marks->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_FALSE(renderer->receiveShadows);
    EXPECT_EQ(renderer->lightProbeUsage, LightProbeUsage::Off);
    EXPECT_TRUE(marks->marks()->isDynamic());
}

TEST_F(SkidmarkTest, SectionsKeepTheirSpacingAndJoinByQuads) {
    const int first = marks->AddSkidMark({0, 0, 0}, Vector3::up(), 1.f, -1);
    EXPECT_EQ(first, 0);
    // Closer than 0.25: nothing laid, the trail goes on from the same section.
    EXPECT_EQ(marks->AddSkidMark({0, 0, 0.2f}, Vector3::up(), 1.f, first), first);
    EXPECT_EQ(marks->nextIndex(), 1);
    const int second = marks->AddSkidMark({0, 0, 0.5f}, Vector3::up(), 0.5f, first);
    EXPECT_EQ(second, 1);

    const auto& a = marks->section(first);
    const auto& b = marks->section(second);
    EXPECT_EQ(b.LastIndex, first);
    // The section sits 0.02 along the surface normal above the point given, which keeps it off the
    // ground it marks.
    EXPECT_EQ(b.Pos, Vector3(0, 0.02f, 0.5f));
    // Opacity is stored as a byte, rounded down: 0.5 * 255 = 127.5 becomes 127.
    EXPECT_EQ(b.Colour.a, 127);
    // Edges half a mark width either side, the trail's start squared off with it.
    EXPECT_EQ(b.Posl, Vector3(-0.25f, 0.02f, 0.5f));
    EXPECT_EQ(b.Posr, Vector3(0.25f, 0.02f, 0.5f));
    EXPECT_EQ(a.Posl, Vector3(-0.25f, 0.02f, 0));
    EXPECT_EQ(a.Posr, Vector3(0.25f, 0.02f, 0));
    // A lone section has no direction yet. It gets its edges and tangent when the second is laid,
    // so the start is examined only after that.
    EXPECT_EQ(a.Tangent.x, b.Tangent.x);

    step(1);
    const Mesh& mesh = *marks->marks();
    ASSERT_EQ(mesh.vertexCount(), 4 * SkidmarkController::MaxSkidMarks);
    // Section i owns vertices 4i to 4i + 3: first the left and right edges of the section before
    // it, then its own pair. For section 1 these are 4 and 5 from a, 6 and 7 from b.
    EXPECT_EQ(mesh.vertices()[4], a.Posl);
    EXPECT_EQ(mesh.vertices()[5], a.Posr);
    EXPECT_EQ(mesh.vertices()[6], b.Posl);
    EXPECT_EQ(mesh.vertices()[7], b.Posr);
    EXPECT_EQ(mesh.colors32()[4].a, 255);
    EXPECT_EQ(mesh.colors32()[6].a, 127);
    // Six indices per section, so section 1 has indices 6 to 11, two triangles that share the edge
    // from vertex 5 to vertex 6.
    const std::vector<int> quad(mesh.triangles().begin() + 6, mesh.triangles().begin() + 12);
    EXPECT_EQ(quad, (std::vector<int>{4, 6, 5, 6, 7, 5}));
    // The trail start draws nothing of its own.
    EXPECT_EQ(mesh.triangles()[0], 0);
    EXPECT_EQ(mesh.triangles()[1], 0);
    // The bounds are a fixed wide box and not fitted to the marks, which here are only half a unit
    // apart.
    EXPECT_EQ(mesh.bounds().extents, Vector3(5000, 5000, 5000));
}

TEST_F(SkidmarkTest, ALongJumpStartsANewTrail) {
    const int last = Trail(3, 0.5f);
    // sqrt(0.625) is about 0.79.
    const int joined = marks->AddSkidMark({0, 0, 1.0f + 0.78f}, Vector3::up(), 1.f, last);
    EXPECT_EQ(marks->section(joined).LastIndex, last);
    // The gap is 0.8, whose square 0.64 is over 0.625, so the link is cut. The 0.78 before it
    // squares to about 0.61 and still joins.
    const int broken = marks->AddSkidMark({0, 0, 1.78f + 0.8f}, Vector3::up(), 1.f, joined);
    EXPECT_EQ(marks->section(broken).LastIndex, -1);
}

TEST_F(SkidmarkTest, NoSlipEndsTheTrail) {
    const int last = Trail(2, 0.5f);
    // Zero opacity, negative opacity and a fully transparent colour all give -1, so a caller that
    // stores the result starts afresh at the next slip.
    EXPECT_EQ(marks->AddSkidMark({0, 0, 2}, Vector3::up(), 0.f, last), -1);
    EXPECT_EQ(marks->AddSkidMark({0, 0, 2}, Vector3::up(), -0.5f, last), -1);
    EXPECT_EQ(marks->AddSkidMark({0, 0, 2}, Vector3::up(), Color32(0, 0, 0, 0), last), -1);
    // Above full opacity counts as full.
    EXPECT_EQ(marks->section(marks->AddSkidMark({0, 0, 2}, Vector3::up(), 3.f, last)).Colour.a,
              255);
}

TEST_F(SkidmarkTest, TheRingWrapsOverTheOldestMarks) {
    const int n = SkidmarkController::MaxSkidMarks;
    // A spacing of 0.3 is above the 0.25 minimum and below the 0.79 limit, so every call lays a
    // section and all of them join.
    int last = Trail(n, 0.3f);
    EXPECT_EQ(last, n - 1);
    EXPECT_EQ(marks->nextIndex(), 0);
    last = Trail(3, 0.3f, 0.3f * n, last);
    EXPECT_EQ(last, 2);
    // The trail runs on across the wrap: slot 0 now holds the newest mark and links back to the
    // last slot.
    EXPECT_EQ(marks->section(0).LastIndex, n - 1);
    EXPECT_EQ(marks->section(0).Pos.z, Vector3(0, 0, 0.3f * n).z);
    step(1);
    EXPECT_EQ(marks->marks()->vertices()[2], marks->section(0).Posl);
}

// Once the mesh holds the ring, a frame's new marks are written as a range: the mesh must
// still be the ring, mark for mark, frame after frame and across the wrap.
TEST_F(SkidmarkTest, TheMeshFollowsTheRingWhenOnlyNewMarksAreWritten) {
    const int n = SkidmarkController::MaxSkidMarks;
    int last = Trail(5, 0.3f);
    step(1);
    const Mesh& mesh = *marks->marks();
    // About 2 400 marks in all: past the end of the ring of 2 048.
    for (int frame = 0; frame < 60; ++frame) {
        // Frames lay 2, 42 and 82 marks in turn, 126 every three frames. With the 5 laid first,
        // frame 49 starts at index 2023 and its 42 marks run over the end of the ring, so one
        // frame's new marks fall into two ranges.
        last = Trail(2 + frame % 3 * 40, 0.3f, 0.3f * static_cast<float>(frame + 10) * 40, last);
        const std::uint64_t version = mesh.version();
        step(1);
        EXPECT_GT(mesh.version(), version);
    }
    for (int i = 0; i < n; ++i) {
        const auto& s = marks->section(i);
        // A trail start draws no quad, so its slot has nothing to compare.
        if (s.LastIndex == -1) continue;
        ASSERT_EQ(mesh.vertices()[static_cast<std::size_t>(i) * 4 + 2], s.Posl) << i;
        // The fifth index of a section is its own right edge, as the 7 in {4, 6, 5, 6, 7, 5} is
        // for section 1.
        ASSERT_EQ(mesh.triangles()[static_cast<std::size_t>(i) * 6 + 4], i * 4 + 3) << i;
    }
    step(5);  // nothing new: the mesh is left alone
    const std::uint64_t settled = mesh.version();
    step(5);
    EXPECT_EQ(mesh.version(), settled);
}

// Slip, marks, smoke and sound on a ridden bike.
class TyreSlipTest : public FloatingBikeTest {};

TEST_F(TyreSlipTest, SlipNeedsSpeedOrABurnoutAndGround) {
    struct Case {
        const char* name;
        float speed;
        bool grounded, brake, handBrake, burnout;
        float front, rear;
    } cases[] = {
        {"rolling", 5, true, false, false, false, 0, 0},
        {"braking", 5, true, true, false, false, 0.5f, 0.5f},
        {"handbrake", 5, true, false, true, false, 0, 0.5f},
        {"braking below 1", 0.5f, true, true, false, false, 0, 0},
        {"burnout at standstill", 0, true, true, false, true, 0, 0.5f},
        {"braking in the air", 5, false, true, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        Lift();
        SetVelocity({0, 0, c.speed});
        Ground(c.grounded);
        bike().isApplyingBrake = c.brake;
        bike().isApplyingHandBrake = c.handBrake;
        // Gas and reverse held together are what asks for a burnout; the other cases hold neither.
        buttons.accelerate->isPressed = buttons.reverse->isPressed = c.burnout;
        bike().HandleBurnoutAndRotation();
        // Set again because the burnout call works on the bike's state in between; the slip must
        // be computed from the brake value in the table.
        bike().isApplyingBrake = c.brake;
        bike().CalculateWheelSlips();
        EXPECT_NEAR(bike().TotalSlip_frontWheel, c.front, 1e-5f) << c.name;
        EXPECT_NEAR(bike().TotalSlip_rearWheel, c.rear, 1e-5f) << c.name;
    }
    buttons.ReleaseAll();
}

TEST_F(TyreSlipTest, SideSlipIsTheSideSpeedOverTopSpeed) {
    SetVelocity({8, 0, 4});
    Ground();
    bike().isApplyingBrake = bike().isApplyingHandBrake = false;
    bike().CalculateWheelSlips();
    EXPECT_NEAR(bike().sideSlip_rearWheel, 8.f / 80, 1e-4f);
    // The side slip is 8 / 80 = 0.1, and with no brake on, the total takes half of it. The forward
    // speed of 4 keeps the bike above the speed below which no slip counts.
    EXPECT_NEAR(bike().TotalSlip_rearWheel, 0.05f, 1e-4f);
}

TEST_F(TyreSlipTest, SmokeAndSkidSoundFollowTheSlip) {
    Ground();
    auto& skid = *bike().bikeAudio.SkidSound;
    // Smoke is already on at 0.1 while the sound is still muted there and heard by 0.2. The last
    // row goes back to 0 to show that both stop again.
    struct Case {
        float slip;
        bool smoke, muted;
    } cases[] = {{0.05f, false, true},
                 {0.1f, true, true},
                 {0.2f, true, false},
                 {0.6f, true, false},
                 {0, false, true}};
    for (const Case& c : cases) {
        bike().TotalSlip_rearWheel = c.slip;
        // The front slip stays 0 throughout, yet the front smoke is expected too: the rear slip
        // decides for both wheels, and each wheel's ground contact then decides for its own.
        bike().TotalSlip_frontWheel = 0;
        bike().UpdateTireSmoke();
        bike().UpdateSkidSound();
        EXPECT_EQ(bike().rearTireSmoke()->isPlaying(), c.smoke) << c.slip;
        EXPECT_EQ(bike().frontTireSmoke()->isPlaying(), c.smoke) << c.slip;
        EXPECT_EQ(skid.mute, c.muted) << c.slip;
        // The volume follows the slip even while the source is muted.
        EXPECT_FLOAT_EQ(skid.volume(), c.slip) << c.slip;
    }
    // A wheel in the air does not smoke.
    bike().frontWheelIsGrounded = false;
    bike().TotalSlip_rearWheel = 0.5f;
    bike().UpdateTireSmoke();
    EXPECT_TRUE(bike().rearTireSmoke()->isPlaying());
    EXPECT_FALSE(bike().frontTireSmoke()->isPlaying());
}

TEST_F(TyreSlipTest, AWheelInTheAirEndsItsTrail) {
    Ground();
    bike().frontWheelHit.point = {0, 0, 0};
    bike().rearWheelHit.point = {0, 0, -1.4f};
    bike().TotalSlip_frontWheel = bike().TotalSlip_rearWheel = 1;
    bike().UpdateSkidmarks();
    EXPECT_NE(bike().skidmarkIndexFront, -1);
    EXPECT_NE(bike().skidmarkIndexRear, -1);
    bike().frontWheelIsGrounded = false;
    bike().UpdateSkidmarks();
    // With the index dropped to -1, the next touchdown begins a new trail and no strip is drawn
    // across the gap. The rear trail is unaffected.
    EXPECT_EQ(bike().skidmarkIndexFront, -1);
    EXPECT_NE(bike().skidmarkIndexRear, -1);
}

}  // namespace motorbiketest
