#include "game/scenes/OpponentCostumeContrast.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "game/characters/CostumeContrast.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/SavingManager.h"

namespace game {

void OpponentCostumeContrast::Awake() {
    // Only the tracker that just started a tournament: a later round's copy gives way to it and
    // its own draw is thrown away.
    auto* tracker = GetComponent<TournamentTracker>();
    if (!tracker || TournamentTracker::instance.get() != tracker) return;
    int32_t playerBody = 0;
    if (eng::Prefs::HasKey(SavingManager::Key::CurrentOutfit))
        if (auto outfit = SavingManager::SavedOutfit()) playerBody = (*outfit)[1];
    CostumeContrast::DressApart(tracker->characterSetupIDsAI, playerBody);
}

}  // namespace game
