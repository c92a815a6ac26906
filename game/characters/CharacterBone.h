#pragma once
// The bones of a character model, each a separate object so that a ragdoll can put one rigid body
// on each of the eleven true bones. Torso and Pelvis are not bones: they are the nodes under the
// spine and the hips that carry the bean body, the hips and the pieces worn on them, scaled to
// each base character's build.
#include <cstddef>

namespace game {

enum class CharacterBone {
    Hips = 0,
    Spine,
    Head,
    UpperArmL,
    LowerArmL,
    UpperArmR,
    LowerArmR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
    Torso,
    Pelvis,
    Count
};

inline constexpr size_t kCharacterBoneCount = static_cast<size_t>(CharacterBone::Count);
inline constexpr size_t kRagdollBoneCount = 11;  // Hips .. LowerLegR

// Object names of the bones on the model ("Hips", "UpperArm_L", ...).
constexpr const char* CharacterBoneName(CharacterBone bone) {
    constexpr const char* names[] = {"Hips",       "Spine",      "Head",       "UpperArm_L", "LowerArm_L", "UpperArm_R",
                                     "LowerArm_R", "UpperLeg_L", "LowerLeg_L", "UpperLeg_R", "LowerLeg_R", "Torso", "Pelvis"};
    const auto i = static_cast<size_t>(bone);
    return i < kCharacterBoneCount ? names[i] : "Bone";
}

}  // namespace game
