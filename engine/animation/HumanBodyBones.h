/*
 * Numbers the bones of a rig from 0 upwards without gaps, so that a bone's value doubles as an
 * array index. Avatar's path array and the name table in HumanBodyBoneName both rely on this,
 * which makes the order of the enumerators part of the contract. The IK enums have numberings of
 * their own.
 */
#pragma once

namespace engine {

// The bones of a humanoid rig, in the order rigs are described.
enum class HumanBodyBones {
    Hips,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftToes,
    RightToes,
    LeftEye,
    RightEye,
    Jaw,
    LeftThumbProximal,
    LeftThumbIntermediate,
    LeftThumbDistal,
    LeftIndexProximal,
    LeftIndexIntermediate,
    LeftIndexDistal,
    LeftMiddleProximal,
    LeftMiddleIntermediate,
    LeftMiddleDistal,
    LeftRingProximal,
    LeftRingIntermediate,
    LeftRingDistal,
    LeftLittleProximal,
    LeftLittleIntermediate,
    LeftLittleDistal,
    RightThumbProximal,
    RightThumbIntermediate,
    RightThumbDistal,
    RightIndexProximal,
    RightIndexIntermediate,
    RightIndexDistal,
    RightMiddleProximal,
    RightMiddleIntermediate,
    RightMiddleDistal,
    RightRingProximal,
    RightRingIntermediate,
    RightRingDistal,
    RightLittleProximal,
    RightLittleIntermediate,
    RightLittleDistal,
    // Stands after the fingers with value 54, not beside Chest; moving it would renumber every
    // bone in between.
    UpperChest,
    LastBone,
};

// Holds only while LastBone stays the final enumerator: its value, 55, equals the number of bones
// before it.
inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

// The enumerator's name ("LeftHand"); "" for LastBone and out-of-range values.
const char* HumanBodyBoneName(HumanBodyBones bone);

// Not castable to HumanBodyBones: LeftFoot is 0 here but 5 there.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };

}  // namespace engine
