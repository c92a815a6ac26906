/*
 * Spreads the filling of the audio tables over several frames: Begin hands over a manager, and
 * each end of frame carries on from next_ until MakeTables reports the tables whole, which drops
 * the manager and makes done() true.
 */
#include "game/scenes/SplashAudioTables.h"

#include <chrono>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioSetup.h"
#include "game/ui/SplashManagers.h"

namespace game {

SplashAudioTables::SplashAudioTables(eng::Engine&) {}

void SplashAudioTables::Begin(AudioManager& manager) {
    SplashAudioTables& tables = eng::Engine::Current().Service<SplashAudioTables>();
    tables.manager_ = eng::Ref<AudioManager>(manager);
    tables.next_ = 0;
}

void SplashAudioTables::OnEndOfFrame() {
    AudioManager* manager = manager_.get();
    if (!manager) return;
    // The publisher splash is over (or there is none, or the manager is on already): the rest now.
    const bool now = !TarskSplashManager::instance || TarskSplashManager::instance->SplashCompleted() ||
                     manager->gameObject().activeInHierarchy();
    bool whole = false;
    if (now) {
        whole = AudioSetup::MakeTables(*manager, next_, std::numeric_limits<size_t>::max());
    } else {
        using Clock = std::chrono::steady_clock;
        // The deadline is checked only between rows, so at least one row is made each frame and a
        // slow row can run past the 6 ms.
        const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kSliceSeconds));
        do whole = AudioSetup::MakeTables(*manager, next_, 1);
        while (!whole && Clock::now() < until);
    }
    if (whole) manager_ = {};
}

}  // namespace game
