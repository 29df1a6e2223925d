/*
 * Tests the rendering side without drawing anything: which renderers count as visible, what their
 * bounds are, how materials are copied or shared, and how long particle systems live. Visibility
 * combines the renderer's world box, its layer and its enabled state with the view of whichever
 * camera is active, so the culling tests place boxes around a camera with fixed view values. The
 * mesh and line tests check that bad data is refused and logged while the old data stays. The
 * particle tests step frames of 0.02 s and compare playing, emitting and stopped states.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderState.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class RenderTest : public testsupport::EngineTest {
protected:
    Camera* MakeCamera(const char* name = "Main Camera", const char* tag = "MainCamera") {
        auto* go = GameObject::Create(name);
        go->SetTag(tag);
        auto* camera = go->AddComponent<Camera>();
        camera->fieldOfView = 60;
        // Aspect, field of view and far plane are fixed here because the culling tests compute
        // their expected edges from these numbers.
        camera->SetAspect(16.f / 9.f);
        camera->farClipPlane = 100;
        return camera;
    }
    Renderer* MakeBox(Vector3 center, Vector3 size = {1, 1, 1}, int layer = 0) {
        auto* go = GameObject::Create("Box");
        go->SetLayer(layer);
        auto* r = go->AddComponent<MeshRenderer>();
        // The box is given directly in world space and needs no mesh. The object itself stays
        // where it was created, so moving its transform is not how these tests place a box.
        r->SetBounds(Bounds(center, size));
        return r;
    }
};

TEST_F(RenderTest, VisibleWhileTheBoxMeetsTheActiveCamerasView) {
    // Camera at the origin looking along +Z: 60 degrees vertical, 16:9, planes 0.3 to 100.
    Camera* camera = MakeCamera();
    // 10 * tan(30°) is about 5.77 for the half height, times 16/9 about 10.26 for the half width.
    // The boxes reach 0.5 to each side of their centre: at edgeX + 1.5 there is a clear gap, at
    // edgeX + 0.4 the box still crosses the edge. The same half size explains the far plane cases,
    // where 101 starts at 100.5 and 100.4 starts at 99.9.
    const float edgeX = 10 * std::tan(30 * Mathf::Deg2Rad) * 16.f / 9.f;  // half width at z = 10
    struct Case {
        const char* what;
        Vector3 center;
        bool visible;
    } cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"beyond the far plane", {0, 0, 101}, false},
        {"straddling the far plane", {0, 0, 100.4f}, true},
        {"inside the near plane", {0, 0, 0.1f}, true},
        {"off to the right", {edgeX + 1.5f, 0, 10}, false},
        {"straddling the right edge", {edgeX + 0.4f, 0, 10}, true},
        {"above", {0, 10, 10}, false},
        {"off to the left", {-edgeX - 1.5f, 0, 10}, false},
    };
    for (const Case& c : cases) {
        Renderer* r = MakeBox(c.center);
        EXPECT_EQ(r->isVisible(), c.visible) << c.what;
    }

    Renderer* ahead = MakeBox({0, 0, 10});
    // Turning the camera half round puts the box behind it. The rotation is then undone so that
    // the next two checks fail for their own reason, a disabled renderer and an inactive object.
    camera->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_FALSE(ahead->isVisible()) << "the view follows the camera's transform";
    camera->transform()->SetRotation(Quaternion::identity());
    ahead->SetEnabled(false);
    EXPECT_FALSE(ahead->isVisible());
    ahead->SetEnabled(true);
    ahead->gameObject()->SetActive(false);
    EXPECT_FALSE(ahead->isVisible());
}

TEST_F(RenderTest, LayerCullDistancesAndCullingMaskHideLayers) {
    Camera* camera = MakeCamera();
    // The array is indexed by layer. Layer 0 keeps its unset entry, which leaves the camera's far
    // plane of 100 as its limit, so its box at 60 stays visible.
    camera->layerCullDistances[8] = 50;
    Renderer* near8 = MakeBox({0, 0, 40}, {1, 1, 1}, 8);
    Renderer* far8 = MakeBox({0, 0, 60}, {1, 1, 1}, 8);
    Renderer* far0 = MakeBox({0, 0, 60}, {1, 1, 1}, 0);
    EXPECT_TRUE(near8->isVisible());
    EXPECT_FALSE(far8->isVisible());
    EXPECT_TRUE(far0->isVisible());

    // Spherical distances also cull what is off to the side.
    Renderer* side8 = MakeBox({25, 0, 45}, {1, 1, 1}, 8);
    EXPECT_TRUE(side8->isVisible());
    camera->layerCullSpherical = true;
    EXPECT_FALSE(side8->isVisible());

    // Clears bit 0 of the mask, which hides layer 0 and leaves layer 8 alone.
    camera->cullingMask = ~(1 << 0);
    EXPECT_FALSE(far0->isVisible());
    EXPECT_TRUE(near8->isVisible());
}

TEST_F(RenderTest, ActiveCameraIsTheChosenOneElseMainElseAnyEnabled) {
    Renderer* ahead = MakeBox({0, 0, 10});
    EXPECT_FALSE(ahead->isVisible()) << "no camera, nothing on screen";
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* side = MakeCamera("Side", "Untagged");
    side->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // An enabled camera without the MainCamera tag is not found by main(), though it can still be
    // the active one.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_FALSE(ahead->isVisible());  // the only camera looks along +X

    Camera* main = MakeCamera();
    EXPECT_EQ(Camera::main(), main);
    EXPECT_TRUE(ahead->isVisible());

    auto& state = engine().Service<RenderState>();
    // An explicit choice outranks the tagged main camera for as long as the chosen one is enabled.
    // Disabling it falls back to main, and with both disabled there is no active camera at all.
    state.SetActiveCamera(side);
    EXPECT_FALSE(ahead->isVisible());
    side->SetEnabled(false);
    EXPECT_EQ(state.activeCamera(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(state.activeCamera(), nullptr);
}

TEST_F(RenderTest, MeshBoundsFollowTheVerticesAndTheTransform) {
    auto mesh = Mesh::Create("Skid");
    mesh->MarkDynamic();
    std::vector<Vector3> v{{0, 0, 0}, {2, 0, 0}, {0, 0, 4}};
    std::vector<int> tri{0, 1, 2};
    ASSERT_TRUE(mesh->SetVertices(v));
    ASSERT_TRUE(mesh->SetTriangles(tri));
    // The box spans the smallest and largest coordinates: x 0..2 and z 0..4 give centre (1, 0, 2).
    // A flat mesh has a size of 0 on its flat axis.
    EXPECT_EQ(mesh->bounds().center, (Vector3{1, 0, 2}));
    EXPECT_EQ(mesh->bounds().size(), (Vector3{2, 0, 4}));
    EXPECT_TRUE(mesh->isDynamic());

    auto* go = GameObject::Create("Skids");
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    // Scale first, then position: x is 10 + 1 * 2 = 12 and z is 0 + 2 * 2 = 4. The size is doubled
    // and does not depend on the position.
    EXPECT_EQ(renderer->bounds().center, (Vector3{12, 0, 4}));
    EXPECT_EQ(renderer->bounds().size(), (Vector3{4, 0, 8}));

    // Growing the mesh moves the derived box; content bounds override it.
    v.push_back({0, 0, 10});
    ASSERT_TRUE(mesh->SetVertices(v));
    mesh->RecalculateBounds();
    // z now reaches 10, doubled by the scale to 20. The renderer picks up the mesh's new box
    // without being told.
    EXPECT_EQ(renderer->bounds().size(), (Vector3{4, 0, 20}));
    renderer->SetBounds(Bounds({0, 0, 0}, {1, 1, 1}));
    // The override is taken as world space: the centre is the origin although the object stands at
    // x = 10.
    EXPECT_EQ(renderer->bounds().center, Vector3::zero());
}

TEST_F(RenderTest, MeshRefusesDataThatDoesNotFitItsVertices) {
    auto mesh = Mesh::Create("Bad");
    std::vector<Vector3> v{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    ASSERT_TRUE(mesh->SetVertices(v));
    // Three vertices allow the indices 0 to 2, so 3 is out of range. The next list has two
    // indices, which is not a multiple of three, and the colour list has two entries for three
    // vertices.
    std::vector<int> outOfRange{0, 1, 3};
    std::vector<int> notTriangles{0, 1};
    std::vector<Color32> twoColours(2, Color32(255, 0, 0, 255));
    EXPECT_FALSE(mesh->SetTriangles(outOfRange));
    EXPECT_FALSE(mesh->SetTriangles(notTriangles));
    EXPECT_FALSE(mesh->SetColors(twoColours));
    // A refused call stores nothing, not even the part that would have fitted.
    EXPECT_TRUE(mesh->triangles().empty());
    EXPECT_TRUE(mesh->colors32().empty());
    EXPECT_EQ(log.Count("Failed setting triangles"), 2);
    EXPECT_TRUE(log.Contains("Mesh.colors is out of bounds"));

    std::vector<int> tri{0, 1, 2};
    ASSERT_TRUE(mesh->SetTriangles(tri));
    std::vector<Vector3> fewer{{0, 0, 0}};
    // The stored triangle uses index 2, so shrinking to one vertex would leave it pointing past
    // the end. The call is refused and the three vertices stay.
    EXPECT_FALSE(mesh->SetVertices(fewer));
    EXPECT_EQ(mesh->vertexCount(), 3);
}

TEST_F(RenderTest, RendererMaterialIsItsOwnCopyAndSharedMaterialIsShared) {
    auto shared = Material::Create("Road");
    shared->SetMainTexture("asphalt");
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first call to material() makes the renderer's own copy and later calls return that same
    // copy, so changes to it do not reach B, which still uses the shared one.
    MaterialPtr own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(own->name, "Road (Instance)");
    EXPECT_EQ(own->mainTexture(), "asphalt");
    own->SetMainTextureOffset({0.5f, 0});
    EXPECT_EQ(shared->mainTextureOffset(), Vector2::zero());
    b->sharedMaterial()->SetFloat("_Glossiness", 0.3f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glossiness"), 0.3f);
    // The copy was taken before this write to the shared material, and the two are no longer
    // linked, so it still reads the unset value 0.
    EXPECT_FLOAT_EQ(own->GetFloat("_Glossiness"), 0.f);
}

TEST_F(RenderTest, MaterialPropertiesKeywordsAndEmissionFlags) {
    Material m("Lamp");
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::white());
    // The read above answered white for a missing colour without adding the property.
    EXPECT_FALSE(m.HasProperty("_EmissionColor"));
    m.SetColor("_EmissionColor", Color::red());
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::red());

    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    // Keywords behave as a set: enabling one twice stores it once, so a single disable is enough
    // to remove it.
    EXPECT_EQ(m.shaderKeywords().size(), 1u);
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.globalIlluminationFlags, MaterialGlobalIlluminationFlags::EmissiveIsBlack);
    m.globalIlluminationFlags = MaterialGlobalIlluminationFlags::RealtimeEmissive;

    auto sky = Material::Create("Night", "Skybox/Procedural");
    RenderSettings::SetSkybox(sky);
    RenderSettings::skybox()->SetFloat("_Exposure", 0.4f);
    // The skybox getter hands back the very material that was set, not a copy, so the write is
    // seen through sky.
    EXPECT_FLOAT_EQ(sky->GetFloat("_Exposure"), 0.4f);
}

TEST_F(RenderTest, LineRendererBoundsCoverItsPoints) {
    auto* line = GameObject::Create("Path")->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.5f;
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {4, 0, 0});
    line->SetPosition(2, {4, 0, 6});
    // Index 3 is one past the end of three points. The call is logged and dropped; it neither
    // grows the line nor stretches the bounds checked below.
    line->SetPosition(3, {9, 9, 9});
    EXPECT_TRUE(log.Contains("index out of bounds"));
    EXPECT_EQ(line->positionCount(), 3);
    // The box is widened by half the line width, 0.25, on all axes, including y where the points
    // are flat.
    EXPECT_EQ(line->bounds().min(), (Vector3{-0.25f, -0.25f, -0.25f}));
    EXPECT_EQ(line->bounds().max(), (Vector3{4.25f, 0.25f, 6.25f}));
}

TEST_F(RenderTest, ParticleSystemPlaysItsDurationThenLetsParticlesDie) {
    auto* go = GameObject::Create("Sparks");
    // Kept inactive during setup, so duration, loop and emission are set before activation starts
    // playback.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 1;
    ps->main.loop = false;
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 100;
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);  // plays on awake
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());

    step(25);
    EXPECT_EQ(ps->particleCount(), 50);  // 0.5 s lifetime at 100 a second
    step(25);
    // After 50 frames the 1 s duration is over and emission ends, but the last particles still
    // have 0.5 s to live. The system therefore counts as playing for 24 more frames and stops on
    // the 25th.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    step(24);
    EXPECT_TRUE(ps->isPlaying());
    step(1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(RenderTest, StoppedParticleSystemStopsPlayingAtOnceAndChildrenFollow) {
    auto* root = GameObject::Create("Exhaust");
    auto* ps = root->AddComponent<ParticleSystem>();
    auto* child = GameObject::Create("Smoke", root->transform())->AddComponent<ParticleSystem>();
    ps->main.startLifetime = child->main.startLifetime = 0.2f;
    step(10);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // Unlike running out its duration, Stop ends isPlaying at once even with particles alive.
    // isStopped waits until they are gone, which takes 0.2 s or 10 frames.
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isStopped());
    step(10);
    EXPECT_TRUE(ps->isStopped());

    ps->main.startColor = Color::red();
    ps->emission.enabled = false;
    // Passing false leaves the children out, so Smoke stays stopped.
    ps->Play(false);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    step(10);
    // With emission disabled the system still plays, but no particles appear.
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
