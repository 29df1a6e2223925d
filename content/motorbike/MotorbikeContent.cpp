/*
 * Builds rideable motorbikes out of tuning data and switches them between parked and ridden.
 * RegisterMotorbikeTemplates loads the tuning and registers builder functions by name;
 * PlaceMotorbikes later instantiates those names, so registration has to come first. A bike is
 * assembled as one hierarchy whose Rotator carries the wheels, the body collider and a lean pivot,
 * with the model and rider below that pivot, and its parts are then wired into the controller,
 * ragdoll and camera components. Bikes leave the builder parked, with controller and ragdoll
 * disabled; MountMotorbike and DismountMotorbike toggle that state along with sounds and cameras.
 * Wrecks and rider ragdolls are separate templates that a bike refers to by name.
 */
#include "content/motorbike/MotorbikeContent.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/Avatar.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/motorbike/BikerAnimationController.h"
#include "game/motorbike/BikerAnimationTargets.h"
#include "game/motorbike/BikerRigReferences.h"
#include "game/motorbike/CameraController.h"
#include "game/motorbike/RagdollActivator.h"
#include "game/motorbike/RagdollReference.h"
#include "game/motorbike/SkidmarkController.h"
#include "game/progress/GameConstant.h"
#include "game/progress/PlayerId.h"
#include "packages/cameras/CameraBrain.h"
#include "packages/cameras/PerlinNoise.h"
#include "packages/cameras/VirtualCamera.h"
#include "packages/rigging/MultiAimConstraint.h"
#include "packages/rigging/MultiParentConstraint.h"
#include "packages/rigging/RigBuilder.h"
#include "packages/rigging/TwistChainConstraint.h"
#include "packages/rigging/TwoBoneIKConstraint.h"

namespace content {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace V = game::Velomark;

namespace {

// The bike's own colliders sit on the layer the ground rays skip.
constexpr int kBikeLayer = 2;

// The offset is relative to the parent, so heights add up along the hierarchy:
// BikeSteeringParent's 0.75 counts from BikeModel, which already sits at the mount height above
// the Rotator.
GameObject* Child(Transform* parent, const char* name, const Vector3& local = {},
                  const Quaternion& rotation = Quaternion::identity()) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalRotation(rotation);
    return go;
}

// Visits `t` itself and then its descendants depth first. It reaches only children that exist at
// the time of the call, so run it after the hierarchy is complete.
void SetLayerRecursively(Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

// Two rings of 12 points, one on each side face, with the axle along x. A radius of 0.3 and width
// of 0.1 give (-0.05, 0.3, 0) and (0.05, 0.3, 0) for i = 0, and y = -0.3 for i = 6. The hull
// therefore reaches a full radius below the axle, which the parking height in PlaceMotorbikes
// relies on.
std::vector<Vector3> WheelHull(float radius, float width) {
    constexpr int kSegments = 12;
    std::vector<Vector3> points;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / kSegments;
        points.push_back({-width / 2, radius * std::cos(a), radius * std::sin(a)});
        points.push_back({width / 2, radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// The source stays silent until something calls Play; for the bike's three sounds MountMotorbike
// does that.
engine::AudioSource* Sound(GameObject* go, const char* clip, float length, bool loop) {
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Create(clip, length);
    source->loop = loop;
    source->playOnAwake = false;
    return source;
}

// Loops but does not start on its own. A caller that wants the effect running from the start has
// to set playOnAwake again, as BuildBike does for ConEffect.
engine::ParticleSystem* Particles(GameObject* go, float rate, float lifetime) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.loop = true;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = lifetime;
    ps->emission.rateOverTime = rate;
    return ps;
}

// ---- the rider -------------------------------------------------------------------------

// Bone layout shared by the riding rider and its ragdoll, so bone paths match.
struct Bone {
    engine::HumanBodyBones id;
    // Slash-separated path from the skeleton root; the last segment becomes the object's name and
    // the rest locates its parent.
    const char* path;
    // Offset from the parent bone, not from the root.
    Vector3 local;
};

// Parents must stay ahead of their children, because BuildSkeleton looks each parent up among the
// bones already created. Only the hips depend on `seat`; everything else follows through the
// offsets. With a seat of 0.92 the hips are at 0.87 and the feet at 0.87 - 0.05 - 0.42 - 0.42 =
// -0.02, about ground level.
std::vector<Bone> RiderBones(float seat) {
    using B = engine::HumanBodyBones;
    return {
        {B::Hips, "Hips", {0, seat - 0.05f, -0.2f}},
        {B::Spine, "Hips/Spine", {0, 0.12f, 0}},
        {B::Chest, "Hips/Spine/Chest", {0, 0.18f, 0}},
        {B::Neck, "Hips/Spine/Chest/Neck", {0, 0.2f, 0}},
        {B::Head, "Hips/Spine/Chest/Neck/Head", {0, 0.1f, 0}},
        {B::LeftUpperLeg, "Hips/LeftUpperLeg", {-0.1f, -0.05f, 0}},
        {B::LeftLowerLeg, "Hips/LeftUpperLeg/LeftLowerLeg", {0, -0.42f, 0}},
        {B::LeftFoot, "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot", {0, -0.42f, 0}},
        {B::RightUpperLeg, "Hips/RightUpperLeg", {0.1f, -0.05f, 0}},
        {B::RightLowerLeg, "Hips/RightUpperLeg/RightLowerLeg", {0, -0.42f, 0}},
        {B::RightFoot, "Hips/RightUpperLeg/RightLowerLeg/RightFoot", {0, -0.42f, 0}},
        {B::LeftUpperArm, "Hips/Spine/Chest/LeftUpperArm", {-0.18f, 0.12f, 0}},
        {B::LeftLowerArm, "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm", {0, -0.32f, 0}},
        {B::LeftHand, "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand", {0, -0.3f, 0}},
        {B::RightUpperArm, "Hips/Spine/Chest/RightUpperArm", {0.18f, 0.12f, 0}},
        {B::RightLowerArm, "Hips/Spine/Chest/RightUpperArm/RightLowerArm", {0, -0.32f, 0}},
        {B::RightHand, "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand", {0, -0.3f, 0}},
    };
}

// Builds the bones below `root` and hands them to an animator on it.
engine::Animator* BuildSkeleton(GameObject& root, float seat,
                                std::vector<Transform*>* created = nullptr) {
    auto* animator = root.AddComponent<engine::Animator>();
    for (const Bone& bone : RiderBones(seat)) {
        std::string path = bone.path;
        const auto slash = path.rfind('/');
        // "Hips/Spine/Chest" splits into parent path "Hips/Spine" and name "Chest". "Hips" has no
        // slash and hangs directly from the root.
        Transform* parent = slash == std::string::npos
                                ? root.transform()
                                : root.transform()->Find(path.substr(0, slash));
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        GameObject* go = Child(parent, name.c_str(), bone.local);
        // Code that needs a bone later asks the animator by id, so each entry has to be registered
        // here as well as created.
        animator->SetBoneTransform(bone.id, go->transform());
        // Filled in table order, parents before children.
        if (created) created->push_back(go->transform());
    }
    return animator;
}

// The hand-placed poses on the bike, in the lean pivot's frame.
V::BikerAnimationTargets* BuildPoses(Transform* lean, float seat, const MotorbikeModel& m) {
    GameObject* holder = Child(lean, "RiderPoses");
    auto* poses = holder->AddComponent<V::BikerAnimationTargets>();
    Transform* h = holder->transform();
    // Handlebar reach, 0.4 behind the front axle. A wheelbase of 1.4 would put the hands at z =
    // 0.3.
    const float bar = m.layout.wheelbase / 2 - 0.4f;
    // Foot height while moving, just above the axles. The idle and reverse leg poses use 0.02 and
    // a wider x instead, which puts the feet down beside the bike.
    const float peg = m.layout.mountHeight + 0.12f;
    auto pose = [&](const char* name, const Vector3& at, const Vector3& euler = {}) {
        return Child(h, name, at, Quaternion::Euler(euler))->transform();
    };
    // The idle hip pose equals the Hips offset in RiderBones and the starting HipTarget in
    // BuildRider, so the rider starts out without a jump. Change the three together.
    poses->hipIdleTarget = pose("HipIdle", {0, seat - 0.05f, -0.2f});
    poses->hipNormalSpeedTarget = pose("HipNormalSpeed", {0, seat - 0.05f, -0.15f}, {10, 0, 0});
    poses->hipHighSpeedTarget = pose("HipHighSpeed", {0, seat - 0.09f, -0.05f}, {20, 0, 0});
    poses->hipInAirTarget = pose("HipInAir", {0, seat + 0.03f, -0.15f});
    poses->hipReverseTarget = pose("HipReverse", {0, seat - 0.03f, -0.25f});
    poses->spineIdleTarget = pose("SpineIdle", {0, seat + 0.2f, -0.15f}, {5, 0, 0});
    poses->spineNormalSpeedTarget = pose("SpineNormalSpeed", {0, seat + 0.2f, -0.1f}, {15, 0, 0});
    poses->spineHighSpeedTarget = pose("SpineHighSpeed", {0, seat + 0.15f, 0}, {35, 0, 0});
    poses->spineReverseTarget = pose("SpineReverse", {0, seat + 0.2f, -0.2f}, {-5, 0, 0});
    poses->leftlegIdleTarget = pose("LeftLegIdle", {-0.25f, 0.02f, -0.1f});
    poses->leftlegInMotionTarget = pose("LeftLegInMotion", {-0.18f, peg, -0.3f});
    poses->leftlegReverseTarget = pose("LeftLegReverse", {-0.28f, 0.02f, 0.05f});
    poses->rightlegIdleTarget = pose("RightLegIdle", {0.25f, 0.02f, -0.1f});
    poses->rightlegInMotionTarget = pose("RightLegInMotion", {0.18f, peg, -0.3f});
    poses->rightlegReverseTarget = pose("RightLegReverse", {0.28f, 0.02f, 0.05f});
    poses->leftHandTarget = pose("LeftHand", {-0.32f, seat + 0.15f, bar});
    poses->rightHandTarget = pose("RightHand", {0.32f, seat + 0.15f, bar});
    poses->leftHandReverseTarget = pose("LeftHandReverse", {-0.32f, seat + 0.13f, bar - 0.03f});
    poses->rightHandReverseTarget = pose("RightHandReverse", {0.32f, seat + 0.13f, bar - 0.03f});
    return poses;
}

// Creates the skeleton, the movable rig targets and the constraints that pull the bones to those
// targets. `poses` must already be filled, because its pointers are read here. `animatorOut` hands
// the animator back so BuildBike can give it to the ragdoll activator.
GameObject* BuildRider(Transform* lean, float seat, const MotorbikeModel& m,
                       V::VelomarkBikeController* bike, V::BikerAnimationTargets* poses,
                       engine::Animator*& animatorOut) {
    GameObject* rider = Child(lean, "Biker");
    engine::Animator* animator = BuildSkeleton(*rider, seat);
    animatorOut = animator;
    Transform* r = rider->transform();
    auto bone = [&](engine::HumanBodyBones b) { return animator->GetBoneTransform(b); };

    GameObject* rig = Child(r, "Rig");
    Transform* g = rig->transform();
    auto target = [&](const char* name, const Vector3& at) {
        return Child(g, name, at)->transform();
    };
    auto* anim = rider->AddComponent<V::BikerAnimationController>();
    anim->bikeController = bike;
    // The hip, leg and hand targets start at the idle poses from BuildPoses. Biker, Rig and
    // RiderPoses all sit at zero offset and no rotation under the lean pivot, so local positions
    // of targets and poses are directly comparable.
    anim->hipTarget_rig = target("HipTarget", {0, seat - 0.05f, -0.2f});
    anim->spineRootTarget_rig = target("SpineRootTarget", {0, seat + 0.1f, -0.2f});
    anim->spineTipTarget_rig = target("SpineTipTarget", {0, seat + 0.3f, -0.2f});
    anim->rightLegTarget_rig = target("RightLegTarget", {0.25f, 0.02f, -0.1f});
    // Leg hints sit ahead of the rider at z = 0.3 and below the seat, so that the knees bend
    // forward rather than backward.
    anim->rightLegHint_rig = target("RightLegHint", {0.22f, seat - 0.2f, 0.3f});
    anim->leftLegTarget_rig = target("LeftLegTarget", {-0.25f, 0.02f, -0.1f});
    anim->leftLegHint_rig = target("LeftLegHint", {-0.22f, seat - 0.2f, 0.3f});
    anim->rightHandTarget_rig =
        target("RightHandTarget", {0.32f, seat + 0.15f, m.layout.wheelbase / 2 - 0.4f});
    anim->leftHandTarget_rig =
        target("LeftHandTarget", {-0.32f, seat + 0.15f, m.layout.wheelbase / 2 - 0.4f});
    // Six units ahead and half a unit above the seat, so the head faces forward by default.
    anim->headLookAtTarget_rig = target("HeadLookAtTarget", {0, seat + 0.5f, 6});

    // The controller gets the fixed poses in addition to the movable targets above. A pose added
    // to BuildPoses reaches the controller only if it is also assigned in this block.
    anim->hipIdleTarget = poses->hipIdleTarget;
    anim->hipNormalSpeedTarget = poses->hipNormalSpeedTarget;
    anim->hipHighSpeedTarget = poses->hipHighSpeedTarget;
    anim->hipInAirTarget = poses->hipInAirTarget;
    anim->hipReverseTarget = poses->hipReverseTarget;
    anim->spineIdleTarget = poses->spineIdleTarget;
    anim->spineNormalSpeedTarget = poses->spineNormalSpeedTarget;
    anim->spineHighSpeedTarget = poses->spineHighSpeedTarget;
    anim->spineReverseTarget = poses->spineReverseTarget;
    anim->leftlegIdleTarget = poses->leftlegIdleTarget;
    anim->leftlegInMotionTarget = poses->leftlegInMotionTarget;
    anim->leftlegReverseTarget = poses->leftlegReverseTarget;
    anim->rightlegIdleTarget = poses->rightlegIdleTarget;
    anim->rightlegInMotionTarget = poses->rightlegInMotionTarget;
    anim->rightlegReverseTarget = poses->rightlegReverseTarget;
    anim->leftHandTarget = poses->leftHandTarget;
    anim->rightHandTarget = poses->rightHandTarget;
    anim->leftHandReverseTarget = poses->leftHandReverseTarget;
    anim->rightHandReverseTarget = poses->rightHandReverseTarget;

    // The constraints, in the order they must run: hips carry the rest, then the spine,
    // the limbs reach from there, the head looks last.
    GameObject* constraints = Child(r, "RigConstraints");
    Transform* c = constraints->transform();
    auto* refs = rider->AddComponent<V::BikerRigReferences>();
    auto* hip = Child(c, "HipRig")->AddComponent<packages::MultiParentConstraint>();
    hip->constrainedObject = bone(engine::HumanBodyBones::Hips);
    // A single source at full weight: the hips follow this target alone.
    hip->sourceObjects = {{anim->hipTarget_rig, 1}};
    auto* spine = Child(c, "SpineRig")->AddComponent<packages::TwistChainConstraint>();
    spine->root = bone(engine::HumanBodyBones::Spine);
    spine->tip = bone(engine::HumanBodyBones::Chest);
    spine->rootTarget = anim->spineRootTarget_rig;
    spine->tipTarget = anim->spineTipTarget_rig;
    // `a`, `b` and `t` are the chain from the body outwards, for example upper leg, lower leg,
    // foot. The goal pulls the tip and the hint steers the middle joint; the arms pass no hint.
    auto limb = [&](const char* name, engine::HumanBodyBones a, engine::HumanBodyBones b,
                    engine::HumanBodyBones t, const engine::Ref<Transform>& goal,
                    const engine::Ref<Transform>& hint) {
        auto* ik = Child(c, name)->AddComponent<packages::TwoBoneIKConstraint>();
        ik->root = bone(a);
        ik->mid = bone(b);
        ik->tip = bone(t);
        ik->target = goal;
        ik->hint = hint;
        // With no rotation weight the target's position places the hand or foot, while its
        // orientation is left out.
        ik->targetRotationWeight = 0;
        return ik;
    };
    using B = engine::HumanBodyBones;
    refs->RightLegRig = limb("RightLegRig", B::RightUpperLeg, B::RightLowerLeg, B::RightFoot,
                             anim->rightLegTarget_rig, anim->rightLegHint_rig);
    refs->LeftLegRig = limb("LeftLegRig", B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot,
                            anim->leftLegTarget_rig, anim->leftLegHint_rig);
    refs->RightHandRig = limb("RightHandRig", B::RightUpperArm, B::RightLowerArm, B::RightHand,
                              anim->rightHandTarget_rig, nullptr);
    refs->LeftHandRig = limb("LeftHandRig", B::LeftUpperArm, B::LeftLowerArm, B::LeftHand,
                             anim->leftHandTarget_rig, nullptr);
    auto* head = Child(c, "HeadRig")->AddComponent<packages::MultiAimConstraint>();
    head->constrainedObject = bone(B::Head);
    head->sourceObjects = {{anim->headLookAtTarget_rig, 1}};
    // Added after the constraints, so they are all in place below the rider when the builder
    // component arrives.
    rider->AddComponent<packages::RigBuilder>();

    // These fields repeat references already held by the animation controller and the constraints.
    // Both sets must name the same objects, so a target replaced in `anim` has to be replaced here
    // too.
    refs->hipRig = hip;
    refs->spineRig = spine;
    refs->headRig = head;
    refs->hipTarget = anim->hipTarget_rig;
    refs->spineRootTarget = anim->spineRootTarget_rig;
    refs->spineTipTarget = anim->spineTipTarget_rig;
    refs->rightLegTarget = anim->rightLegTarget_rig;
    refs->rightLegHint = anim->rightLegHint_rig;
    refs->leftLegTarget = anim->leftLegTarget_rig;
    refs->leftLegHint = anim->leftLegHint_rig;
    refs->rightHandTarget = anim->rightHandTarget_rig;
    refs->leftHandTarget = anim->leftHandTarget_rig;
    refs->headLookAtTarget = anim->headLookAtTarget_rig;
    return rider;
}

// ---- the bike ----------------------------------------------------------------------------

GameObject* BuildCameraRig(Transform* root, const MotorbikeModel& m,
                           V::VelomarkBikeController* bike, Transform* follow, Transform* lookAt) {
    // Hangs from the bike's root and not from the Rotator. The root's rotation is frozen, so the
    // rig moves with the bike without inheriting its heading, while the virtual cameras aim
    // through `follow` and `lookAt`, which do lie on the Rotator.
    GameObject* rig = Child(root, "CameraAngle");
    auto* controller = rig->AddComponent<V::CameraController>();
    controller->bikeController = bike;
    controller->speedThresholdForShake = m.camera.speedThresholdForShake;
    controller->minFOV = m.camera.minFOV;
    controller->maxFOV = m.camera.maxFOV;
    auto vcam = [&](const char* name, const Vector3& offset) {
        GameObject* go = Child(rig->transform(), name);
        auto* cam = go->AddComponent<packages::VirtualCamera>();
        // Both cameras of a rig share this priority, and so do the rigs of other bikes. That is
        // why PlaceMotorbikes switches the rig of a parked bike off.
        cam->Priority = 20;
        cam->Follow = follow;
        cam->LookAt = lookAt;
        cam->followOffset = offset;
        go->AddComponent<packages::PerlinNoise>();
        return cam;
    };
    // The list order is the index order for the controller: the near camera is 0, the far one 1.
    controller->cameras = {vcam("ChaseCamera", {0, 1.8f, -4.5f}), vcam("FarCamera", {0, 3, -8})};
    controller->LeftParticle =
        Particles(Child(rig->transform(), "SpeedLinesLeft", {-1.5f, 1, 2}), 40, 0.4f);
    controller->RightParticle =
        Particles(Child(rig->transform(), "SpeedLinesRight", {1.5f, 1, 2}), 40, 0.4f);
    controller->WindEffect = Child(rig->transform(), "WindEffect");
    return rig;
}

// Works in three stages: create the hierarchy, wire the finished parts into the components, then
// set the parked state. The wiring uses pointers from the first stage, so new parts belong above
// it. Nothing here depends on where the bike is placed, since all offsets are local to `root`.
void BuildBike(GameObject& root, const MotorbikeModel& m) {
    const MotorbikeLayout& L = m.layout;
    const V::BikeGeometry& g = m.geometry;
    Transform* t = root.transform();
    const float half = L.wheelbase / 2;
    // Seat height used for the skeleton, the poses and the rig targets alike. A mount height of
    // 0.2 gives 0.92, the seat BuildRiderRagdoll assumes.
    const float seat = L.mountHeight + 0.72f;

    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetMass(m.mass);
    rb->SetAngularDrag(0.05f);
    // Heading, ground alignment and lean live in the Rotator; the body only translates.
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* bike = root.AddComponent<V::VelomarkBikeController>();
    auto* ragdoll = root.AddComponent<V::RagdollActivator>();
    auto* id = root.AddComponent<game::PlayerId>();
    id->CarIdByName = m.carId;

    GameObject* rotator = Child(t, "Rotator");
    Transform* rt = rotator->transform();
    // Child of the Rotator, so the capsule follows heading and ground alignment but not the lean,
    // which is applied further down on a sibling.
    GameObject* body = Child(rt, "BodyCollider", {0, L.mountHeight + L.bodyHeight, 0.05f},
                             Quaternion::Euler(L.bodyPitch, 0, 0));
    // Tagged as the player's, so the enemies a ridden bike runs over and the mission zones it
    // enters know it.
    body->SetTag(game::GameConstant::Tag_Player);
    auto* capsule = body->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetRadius(L.bodyRadius);
    capsule->SetHeight(L.bodyLength);

    // Placed exactly at the rear axle, so rotating about this point lifts the front while the rear
    // wheel stays put.
    GameObject* wheelie = Child(rt, "WheelieTransform", {0, L.mountHeight, -half});
    // Lies at the Rotator's origin, at ground height, so the model and rider tip about the ground
    // line and not about their own centre.
    GameObject* lean = Child(rt, "LeanTransform");
    GameObject* model = Child(lean->transform(), "BikeModel", {0, L.mountHeight, 0});
    GameObject* bodyMesh = Child(model->transform(), "BodyMesh", {0, 0.4f, 0});
    // Carries the fixed fork tilt. The steering object below it has no rotation of its own, so
    // turning it about its local up axis follows the tilted fork.
    GameObject* steeringParent =
        Child(model->transform(), "BikeSteeringParent", {0, 0.75f, half - 0.15f},
              Quaternion::Euler(-g.FrontWheelAngle, 0, 0));
    GameObject* steering = Child(steeringParent->transform(), "BikeSteering");
    GameObject* steeringMeshes = Child(steering->transform(), "SteeringMeshes");
    GameObject* lookAt = Child(rt, "CameraLookAt", {0, 1.0f, 0.5f});

    // The wheel mounts sit half a wheelbase before and behind the centre and are children of the
    // Rotator, not of the lean pivot. Mount and wheel are separate objects, so the mount can be
    // moved while the wheel turns inside it.
    GameObject* frontMount = Child(rt, "FrontWheelParent", {0, L.mountHeight, half});
    GameObject* frontWheel = Child(frontMount->transform(), "FrontWheel");
    Child(frontWheel->transform(), "FrontWheelModel");
    GameObject* rearMount = Child(rt, "RearWheelParent", {0, L.mountHeight, -half});
    GameObject* rearWheel = Child(rearMount->transform(), "RearWheel");
    Child(rearWheel->transform(), "RearWheelModel");
    // Parked, the bike stands on its wheels; the controller takes these off while ridden.
    frontWheel->AddComponent<engine::MeshCollider>()->SetPoints(
        WheelHull(g.FrontWheelRadius, g.FrontWheelWidth));
    rearWheel->AddComponent<engine::MeshCollider>()->SetPoints(
        WheelHull(g.RearWheelRadius, g.RearWheelWidth));

    // What the vehicle hub uses around a parked bike: the trigger that offers it to the walking
    // player, the marker effect around it and where the player steps off.
    GameObject* offer = Child(t, "TpsTrigger", {0, 1, 0});
    offer->SetTag("BikeTrigger");
    auto* offerZone = offer->AddComponent<engine::BoxCollider>();
    // Reaches half a unit past each axle and 1.25 to either side. Centred at y = 1, it spans
    // heights from 0.25 to 1.75.
    offerZone->SetSize({2.5f, 1.5f, L.wheelbase + 1});
    offerZone->SetIsTrigger(true);
    Particles(Child(t, "ConEffect"), 10, 1)->main.playOnAwake = true;
    // To the left of the bike, just inside the trigger's half-width of 1.25. The trigger, the
    // effect and this point are stored in no reference here, so their names and the tag are what
    // other code can find them by.
    Child(t, "BikePos", {-1.2f, 0, 0});

    GameObject* audios = Child(t, "Audios");
    engine::AudioSource* engineSound =
        Sound(Child(audios->transform(), "EngineSound"), "velomark_engine", 3, true);
    // Starts at the lowest pitch, the same value given to bikeAudio.minPitch below.
    engineSound->SetPitch(m.minPitch);
    engine::AudioSource* shiftSound =
        Sound(Child(audios->transform(), "GearShiftSound"), "velomark_gear_shift", 0.35f, false);
    engine::AudioSource* skidSound =
        Sound(Child(audios->transform(), "SkidSound"), "velomark_skid", 2, true);
    // MountMotorbike starts this loop together with the engine sound. Muting keeps it inaudible
    // until something unmutes it.
    skidSound->mute = true;

    // Poses come before the rider, which copies their pointers, and the look-at point before the
    // camera rig that aims at it.
    V::BikerAnimationTargets* poses = BuildPoses(lean->transform(), seat, m);
    engine::Animator* riderAnimator = nullptr;
    GameObject* rider = BuildRider(lean->transform(), seat, m, bike, poses, riderAnimator);
    GameObject* cameraRig = BuildCameraRig(t, m, bike, rt, lookAt->transform());

    V::BikeReferences& refs = bike->bikeReferences;
    refs.Rotator = rt;
    refs.WheelieTransform = wheelie->transform();
    refs.LeanTransform = lean->transform();
    refs.FrontWheelParent = frontMount->transform();
    refs.RearWheelParent = rearMount->transform();
    refs.FrontWheel = frontWheel->transform();
    refs.RearWheel = rearWheel->transform();
    refs.BikeSteering = steering->transform();
    refs.BikeSteeringParent = steeringParent->transform();
    refs.SteeringMeshes = steeringMeshes->transform();
    refs.BikeModel = model->transform();
    refs.BodyMesh = bodyMesh->transform();
    refs.BikeRb = rb;
    refs.collider = capsule;
    // Template names, not objects. They must match what RegisterMotorbikeTemplates registers,
    // which using the same constants ensures.
    refs.skidmarksPrefab = kMotorbikeSkidmarksTemplate;
    refs.tireSmokePrefab = kMotorbikeTireSmokeTemplate;
    refs.BikerAnimationTargets = poses;
    refs.cameraController = cameraRig->GetComponent<V::CameraController>();
    refs.ragdollActivator = ragdoll;
    bike->bikeGeometry = g;
    bike->bikeSuspension = m.suspension;
    bike->bikeSettings = m.settings;
    bike->bikeAudio.engineSound = engineSound;
    bike->bikeAudio.gearShiftSound = shiftSound;
    bike->bikeAudio.SkidSound = skidSound;
    bike->bikeAudio.minPitch = m.minPitch;
    bike->bikeAudio.maxPitch = m.maxPitch;
    bike->gearSpeeds = m.gearSpeeds;
    bike->Biker = rider;
    bike->FrontWheel = frontWheel;
    bike->BackWheel = rearWheel;

    ragdoll->bikeController = bike;
    ragdoll->cameraController = refs.cameraController;
    // Composed the same way as in RegisterMotorbikeTemplates, so each model gets the wreck built
    // from its own masses and wheel sizes.
    ragdoll->dummyBikePrefab = m.name + kMotorbikeWreckSuffix;
    ragdoll->characterRagdollPrefab = kMotorbikeRiderRagdollTemplate;
    ragdoll->characterAnimator = riderAnimator;

    // Must follow the last Child call, or objects created later would keep their default layer and
    // the ground rays could hit the bike itself.
    SetLayerRecursively(t, kBikeLayer);
    // Parked: the hub enables these on mount.
    bike->SetEnabled(false);
    ragdoll->SetEnabled(false);
    rider->SetActive(false);
}

// Three loose bodies laid out at the bike's own axle positions, so the pieces appear where the
// bike's parts were. The frame gets 70 percent of the bike's mass and the wheels fixed masses: a
// bike of 150 breaks into 105, 10 and 12.
void BuildWreck(GameObject& root, const MotorbikeModel& m) {
    const float half = m.layout.wheelbase / 2;
    const float mount = m.layout.mountHeight;
    auto part = [&](const char* name, const Vector3& at, float mass) {
        GameObject* go = Child(root.transform(), name, at);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        return go;
    };
    GameObject* body = part("Body", {0, mount + 0.45f, 0}, m.mass * 0.7f);
    body->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.3f, 0.7f});
    part("FrontWheel", {0, mount, half}, 10)
        ->AddComponent<engine::SphereCollider>()
        ->SetRadius(m.geometry.FrontWheelRadius);
    part("RearWheel", {0, mount, -half}, 12)
        ->AddComponent<engine::SphereCollider>()
        ->SetRadius(m.geometry.RearWheelRadius);
}

// Reuses the rider's skeleton, which lets a pose be carried over bone by bone through identical
// paths. Spine and neck get no body of their own; the bodies that are added weigh 64 in total.
void BuildRiderRagdoll(GameObject& root) {
    // The ragdoll is laid out like the default rider; its pose comes from the rider's bones.
    const float seat = 0.92f;
    std::vector<Transform*> bones;
    engine::Animator* animator = BuildSkeleton(root, seat, &bones);
    // Bone lookups below still go through this animator, but it must not drive the bones once
    // physics moves them.
    animator->SetEnabled(false);
    auto* refs = root.AddComponent<V::RagdollReference>();
    using B = engine::HumanBodyBones;
    auto body = [&](B bone, float mass) {
        auto* rb =
            animator->GetBoneTransform(bone)->gameObject()->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    };
    auto limb = [&](B bone, float mass, float radius, float length) {
        engine::Rigidbody* rb = body(bone, mass);
        auto* c = rb->gameObject()->AddComponent<engine::CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(length);
        // A bone's origin is its upper joint, so the capsule is shifted down by half its length.
        // An upper leg of 0.42 is centred at -0.21 and ends at the knee. The lengths passed below
        // repeat the offsets in RiderBones and have to change with them.
        c->SetCenter({0, -length / 2, 0});
        return rb;
    };
    refs->hips = body(B::Hips, 12);
    refs->hips->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.18f, 0.2f});
    refs->chest = body(B::Chest, 14);
    refs->chest->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({0.32f, 0.28f, 0.2f});
    refs->head = body(B::Head, 5);
    refs->head->gameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.11f);
    refs->leftUpperLeg = limb(B::LeftUpperLeg, 7, 0.07f, 0.42f);
    refs->leftLowerLeg = limb(B::LeftLowerLeg, 4, 0.055f, 0.42f);
    refs->rightUpperLeg = limb(B::RightUpperLeg, 7, 0.07f, 0.42f);
    refs->rightLowerLeg = limb(B::RightLowerLeg, 4, 0.055f, 0.42f);
    refs->leftUpperArm = limb(B::LeftUpperArm, 2.5f, 0.05f, 0.32f);
    refs->leftLowerArm = limb(B::LeftLowerArm, 1.5f, 0.045f, 0.3f);
    refs->rightUpperArm = limb(B::RightUpperArm, 2.5f, 0.05f, 0.32f);
    refs->rightLowerArm = limb(B::RightLowerArm, 1.5f, 0.045f, 0.3f);
    auto small = [&](B bone, float mass, const Vector3& size) {
        engine::Rigidbody* rb = body(bone, mass);
        rb->gameObject()->AddComponent<engine::BoxCollider>()->SetSize(size);
        return rb;
    };
    refs->leftFoot = small(B::LeftFoot, 1, {0.09f, 0.07f, 0.2f});
    refs->rightFoot = small(B::RightFoot, 1, {0.09f, 0.07f, 0.2f});
    refs->leftHand = small(B::LeftHand, 0.5f, {0.08f, 0.08f, 0.08f});
    refs->rightHand = small(B::RightHand, 0.5f, {0.08f, 0.08f, 0.08f});
}

}  // namespace

// Call before PlaceMotorbikes or anything else that instantiates these names. The tuning is read
// at this moment, so later instances are built from the values captured here.
void RegisterMotorbikeTemplates(engine::Engine& engine) {
    const MotorbikeTuning& tuning = LoadMotorbikeTuning();
    for (const MotorbikeModel& model : tuning.models) {
        // Captured by value, because the builder runs whenever a bike is instantiated, long after
        // this loop's reference has ended.
        engine.RegisterTemplate(model.name, [model](GameObject& root) { BuildBike(root, model); });
        engine.RegisterTemplate(model.name + kMotorbikeWreckSuffix,
                                [model](GameObject& root) { BuildWreck(root, model); });
    }
    engine.RegisterTemplate(kMotorbikeRiderRagdollTemplate, BuildRiderRagdoll);
    engine.RegisterTemplate(kMotorbikeSkidmarksTemplate, [](GameObject& root) {
        auto* marks = root.AddComponent<V::SkidmarkController>();
        marks->SkidmarkMaterial = engine::Material::Create("Skidmarks", "Particles/Alpha Blended");
    });
    engine.RegisterTemplate(kMotorbikeTireSmokeTemplate,
                            [](GameObject& root) { Particles(&root, 30, 1.2f); });

    // Local copy for the ramp and wall builders, which each capture their own.
    const MotorbikeTrack track = tuning.track;
    engine.RegisterTemplate(kMotorbikeRampTemplate, [track](GameObject& root) {
        // Wedge rising along +z from height 0 to `h`, with its origin in the middle of the low
        // edge. PlaceMotorbikes can therefore pass the ramp's foot as its position. A length of 6
        // and height of 2 would slope at about 18 degrees.
        const float w = track.rampWidth / 2, l = track.rampLength, h = track.rampHeight;
        root.AddComponent<engine::MeshCollider>()->SetPoints(
            {{-w, 0, 0}, {w, 0, 0}, {-w, 0, l}, {w, 0, l}, {-w, h, l}, {w, h, l}});
    });
    engine.RegisterTemplate(kMotorbikeWallTemplate, [track](GameObject& root) {
        // Centred on its origin, so the position passed for the wall is its middle, not its base.
        root.AddComponent<engine::BoxCollider>()->SetSize(track.wallSize);
    });
}

// Only the ground slab depends on `withTrack`; bikes, ramp and wall are placed either way. Entries
// that cannot be built are skipped, so scene.bikes may be shorter than the track's list and its
// indices need not match.
MotorbikeScene PlaceMotorbikes(const MotorbikePlacementOptions& options) {
    const MotorbikeTuning& tuning = LoadMotorbikeTuning();
    const MotorbikeTrack& track = tuning.track;
    MotorbikeScene scene;
    if (options.withTrack) {
        GameObject* slab = GameObject::Create("MotorbikeTrack");
        slab->transform()->SetPosition(track.trackCenter);
        slab->AddComponent<engine::BoxCollider>()->SetSize(track.trackSize);
        scene.track = slab;
    }
    for (const MotorbikePlacement& place : track.bikes) {
        const MotorbikeModel* model = tuning.Find(place.model);
        if (!model) {
            engine::Log::Warning("No motorbike model named " + place.model);
            continue;
        }
        // Parked on the wheels' hulls, a hair above the ground.
        const float lift =
            std::max(model->geometry.FrontWheelRadius, model->geometry.RearWheelRadius) -
            model->layout.mountHeight + 0.02f;
        GameObject* go = engine::Instantiate(model->name, place.position + Vector3(0, lift, 0),
                                             Quaternion::Euler(0, place.yaw, 0));
        if (!go) continue;
        auto* bike = go->GetComponent<V::VelomarkBikeController>();
        // Off until MountMotorbike turns it on, so that parked bikes do not compete for the view.
        if (V::CameraController* camera = bike->bikeReferences.cameraController.get())
            camera->gameObject()->SetActive(false);
        scene.bikes.emplace_back(bike);
    }
    scene.ramp = engine::Instantiate(kMotorbikeRampTemplate, track.rampStart);
    scene.wall = engine::Instantiate(kMotorbikeWallTemplate, track.wallCenter);
    return scene;
}

// The one real camera in this code: the bikes carry virtual cameras only, and the brain turns the
// chosen one into this camera's view. The wind particles are created stopped.
Transform* BuildBikeCamera(const std::string& name) {
    GameObject* rig = GameObject::Create(name);
    auto* camera = rig->AddComponent<engine::Camera>();
    camera->fieldOfView = 60;
    rig->AddComponent<packages::CameraBrain>()->OutputCamera = camera;
    Particles(GameObject::Create("WindEffect", rig->transform()), 20, 0.5f);
    return rig->transform();
}

// Takes a bike from parked to ridden. References that may be empty are checked, so a bike lacking
// a sound, ragdoll or camera still mounts. The rider object, hidden by BuildBike, is not switched
// on directly here.
void MountMotorbike(V::VelomarkBikeController& bike) {
    bike.SetEnabled(true);
    bike.BikeSkidMarkOn();
    // Plays the gear-shift sound too; it does not loop, so it is heard once at mounting.
    for (engine::AudioSource* sound :
         {bike.bikeAudio.engineSound.get(), bike.bikeAudio.SkidSound.get(),
          bike.bikeAudio.gearShiftSound.get()})
        if (sound) sound->Play();
    if (V::RagdollActivator* ragdoll = bike.bikeReferences.ragdollActivator.get()) {
        // The bike is restored before the activator starts running again.
        ragdoll->ReEnableBike();
        ragdoll->SetEnabled(true);
    }
    if (engine::Rigidbody* rb = bike.bikeReferences.BikeRb.get()) rb->SetIsKinematic(false);
    if (V::CameraController* camera = bike.bikeReferences.cameraController.get())
        camera->gameObject()->SetActive(true);
}

// Counterpart of MountMotorbike. Tire smoke is stopped first, while the controller is still
// enabled.
void DismountMotorbike(V::VelomarkBikeController& bike) {
    bike.OffBikeTireSmoke();
    for (engine::AudioSource* sound :
         {bike.bikeAudio.engineSound.get(), bike.bikeAudio.SkidSound.get(),
          bike.bikeAudio.gearShiftSound.get()})
        if (sound) sound->Stop();
    bike.SetEnabled(false);
    if (V::RagdollActivator* ragdoll = bike.bikeReferences.ragdollActivator.get())
        ragdoll->SetEnabled(false);
    // Stays dynamic, so the parked bike keeps resting on its wheels under physics.
    if (engine::Rigidbody* rb = bike.bikeReferences.BikeRb.get()) rb->SetIsKinematic(false);
    if (V::CameraController* camera = bike.bikeReferences.cameraController.get()) {
        // These objects are switched off one by one as well as through the rig. Mounting
        // reactivates only the rig, so the speed lines and wind stay hidden until something
        // activates them again.
        for (engine::ParticleSystem* lines :
             {camera->LeftParticle.get(), camera->RightParticle.get()})
            if (lines) lines->gameObject()->SetActive(false);
        if (camera->WindEffect) camera->WindEffect->SetActive(false);
        camera->gameObject()->SetActive(false);
    }
}

}  // namespace content
