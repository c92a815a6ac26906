// The game's entry point: the game's scenes, the profile store in the user's data folder, the content
// folder, then the engine's frame loop.
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PrefStore.h"
#ifdef __EMSCRIPTEN__
#include "engine/prefs/StoragePrefStore.h"
#else
#include "engine/prefs/SqlitePrefStore.h"
#endif
#include "engine/resources/Resources.h"
#include "game/scenes/AutoplayScreens.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/MiniGameCards.h"

int main(int argc, char** argv) {
    eng::AppOptions options;
    if (auto exitCode = eng::ParseAppOptions(argc, argv, options)) return *exitCode;
    game::AutoplayPlan plan;
    plan.seed = options.seed;
    plan.tournaments = options.tournaments;
    if (!options.minigame.empty()) {
        const auto card = game::CardIndexOf(options.minigame);
        if (!card) return eng::AppUsageError("--minigame: one of RozeriZirod, VurizoDoroz, DuveroVev, DudurEdeZadir");
        plan.card = *card;
    }
    game::AutoplayScreens::Configure(plan);

    eng::AppSetup setup;
    setup.registerScenes = [] { game::RegisterGameScenes(); };
    setup.beforeFirstScene = [](eng::Engine& engine, const eng::AppOptions& options) {
        if (!options.contentDir.empty()) eng::Resources::SetContentRoot(options.contentDir);
        if (!options.dataDir.empty()) eng::DataDirectory::Set(options.dataDir);
        game::SetAutoplay(options.autoplay);
        if (options.autoplay) engine.Service<game::AutoplayScreens>();
#ifdef __EMSCRIPTEN__
        // In the browser the profile lives in the page's local storage and survives a reload.
        if (auto store = eng::StoragePrefStore::OpenBrowser()) {
            eng::Prefs::Use(std::move(store));
            eng::Log::Info("Profile store: the browser's local storage");
        }
#else
        const std::string path = eng::DataDirectory::File(eng::SqlitePrefStore::kFileName);
        if (auto store = eng::SqlitePrefStore::Open(path)) {
            eng::Prefs::Use(std::move(store));
            eng::Log::Info("Profile store: {}", path);
        }
#endif
    };
    const int exitCode = eng::App::Run(options, setup);
    if (exitCode == 0 && game::AutoplayScreens::Misconfigured())
        return eng::AppUsageError("--minigame: " + options.minigame + " is not playable yet (its scene is not in the build list)");
    return exitCode;
}
