// The game's entry point: the game's scenes, the profile store in the user's data folder, the content
// folder, then the engine's frame loop.
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/resources/Resources.h"
#include "game/scenes/GameScenes.h"

int main(int argc, char** argv) {
    eng::AppSetup setup;
    setup.registerScenes = [] { game::RegisterGameScenes(); };
    setup.beforeFirstScene = [](eng::Engine&, const eng::AppOptions& options) {
        if (!options.contentDir.empty()) eng::Resources::SetContentRoot(options.contentDir);
        if (!options.dataDir.empty()) eng::DataDirectory::Set(options.dataDir);
        game::SetAutoplay(options.autoplay);
        const std::string path = eng::DataDirectory::File(eng::SqlitePrefStore::kFileName);
        if (auto store = eng::SqlitePrefStore::Open(path)) {
            eng::Prefs::Use(std::move(store));
            eng::Log::Info("Profile store: {}", path);
        }
    };
    return eng::App::Run(argc, argv, setup);
}
