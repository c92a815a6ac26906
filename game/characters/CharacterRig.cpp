/*
 * Fits the shared skeleton to one base character by scaling its torso and pelvis, and hands out
 * that character's eyes through the same stored index.
 */
#include "game/characters/CharacterRig.h"

namespace game {

void CharacterRig::FitTo(int index) {
    if (index < 0 || index >= static_cast<int>(fits.size())) return;
    fitted = index;
    if (auto* torso = bone(CharacterBone::Torso)) torso->SetLocalScale(fits[size_t(index)].torsoScale);
    if (auto* pelvis = bone(CharacterBone::Pelvis)) pelvis->SetLocalScale(fits[size_t(index)].pelvisScale);
}

const std::vector<eng::Ref<eng::Transform>>& CharacterRig::eyes() const {
    // Returned when no valid fit exists, so the reference stays valid after the call.
    static const std::vector<eng::Ref<eng::Transform>> none;
    return fitted >= 0 && fitted < static_cast<int>(fits.size()) ? fits[size_t(fitted)].eyes : none;
}

}  // namespace game
