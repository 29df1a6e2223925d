/*
 * Turns a bone value into its name by using the value as an index into a constant table. The
 * returned pointer is to a string literal, so callers need not free it and may keep it.
 */
#include "engine/animation/HumanBodyBones.h"

namespace engine {

const char* HumanBodyBoneName(HumanBodyBones bone) {
    // Entries must stay in enum order, because position is the only link: LeftHand is 17, so it
    // reads the eighteenth string. A bone added to the enum without a string here would leave a
    // null pointer at the end of the table.
    static constexpr const char* kNames[kHumanBoneCount] = {
        "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot", "Spine",
        "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
        "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw",
        "LeftThumbProximal", "LeftThumbIntermediate", "LeftThumbDistal", "LeftIndexProximal", "LeftIndexIntermediate",
        "LeftIndexDistal", "LeftMiddleProximal", "LeftMiddleIntermediate", "LeftMiddleDistal", "LeftRingProximal",
        "LeftRingIntermediate", "LeftRingDistal", "LeftLittleProximal", "LeftLittleIntermediate", "LeftLittleDistal",
        "RightThumbProximal", "RightThumbIntermediate", "RightThumbDistal", "RightIndexProximal",
        "RightIndexIntermediate", "RightIndexDistal", "RightMiddleProximal", "RightMiddleIntermediate",
        "RightMiddleDistal", "RightRingProximal", "RightRingIntermediate", "RightRingDistal", "RightLittleProximal",
        "RightLittleIntermediate", "RightLittleDistal", "UpperChest",
    };
    int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? kNames[i] : "";
}

}  // namespace engine
