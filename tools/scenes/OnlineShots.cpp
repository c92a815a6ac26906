// Screenshots of the online screens against a real backend started in the shots process (with
// bot players, so the boards are full): the weekly board with its podium, the all-time board,
// the first-visit tutorial, the weekly board from its cache while offline, and the weekly reward.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/ShotContext.h"
#include "engine/app/ShotRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "game/online/LeaderboardController.h"
#include "game/online/LeaderboardMenu.h"
#include "game/online/OnlineSetup.h"
#include "game/profile/SavingManager.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/LeaderboardLink.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PersistentServices.h"
#include "platform/online/OnlineKit.h"
#include "server/Log.h"
#include "server/PartyServer.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A backend with bot players for the length of one shot.
struct ShotBackend {
    fs::path dir;
    std::unique_ptr<srv::PartyServer> server;
    ShotBackend() {
        std::string tmpl = (fs::temp_directory_path() / "partygame-shots-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        srv::SetLogQuiet(true);
        srv::ServerConfig config;
        config.port = 0;
        config.dataDir = dir.string();
        config.contentDir = srv::FindContentDir("", "");
        config.schedule = false;
        config.threads = 2;
        config.demoPlayers = 40;
        srv::LoadScoreRules(config.contentDir, config.rules);
        server = std::make_unique<srv::PartyServer>(config);
        const int port = server->Start();
        plat::OnlineKitSettings kit;
        kit.backendUrl = "http://127.0.0.1:" + std::to_string(port);
        kit.statePath = (dir / "accounts.json").string();
        plat::OnlineKit::Configure(kit);
    }
    ~ShotBackend() {
        plat::OnlineKit::Shutdown();
        server.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Frames with a little real time, so the backend's answers come back, until the condition holds.
template <typename F>
void StepUntil(eng::ShotContext& shot, F done, double seconds = 6.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) {
        shot.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void ReturningPlayer(bool tutorialSeen) {
    eng::Prefs::UseMemory();
    SavingManager::IsFirstLaunch(true);
    SavingManager::Name("Kira");
    eng::Prefs::SetInt(SavingManager::Key::AdsPersonalizationResponded, 1);
    SavingManager::Rank(3);
    SavingManager::Currency(1340);
    SavingManager::Diamonds(25);
    SavingManager::CurrentCharacter(2);
    SavingManager::CurrentOutfit("7-3-12");
    if (tutorialSeen) SavingManager::IsFirstLaunchLeaderboard(false);
}

// The run-wide services (signed in) and the main menu, as a player reaches them.
LeaderboardController* SignedInMainMenu(eng::ShotContext& shot) {
    RegisterGameScenes();
    eng::GameObject& services = eng::GameObject::Create("PersistentServices");
    services.SetActive(false);
    services.AddComponent<PersistentServices>();
    OnlineSetup::AddTo(services, {&services});
    services.SetActive(true);
    auto* store = services.GetComponent<LeaderboardController>();
    // Signed in and the new document made (its tier written), every write gone out.
    StepUntil(shot, [&] {
        return store->isAuthenticated && SavingManager::GetLong(SavingManager::Key::WeeklyTier) == 10 &&
               plat::OnlineKit::Default()->documents().pendingWrites() == 0;
    });
    store->UpdateUserScore(260);
    store->CheckSocialNameUpdate("Kira");
    StepUntil(shot, [&] { return plat::OnlineKit::Default()->documents().pendingWrites() == 0; });
    shot.engine().scenes().LoadNow(MainMenuScene::kBuildIndex, eng::LoadSceneMode::Single);
    shot.StepSeconds(1.5);
    return store;
}

LeaderboardMenu* OpenBoards(eng::ShotContext& shot) {
    MenuManager::instance->AddNewMenu(MenuType::Leaderboard);
    auto* menu = dynamic_cast<LeaderboardMenu*>(MenuManager::instance->MenuOf(MenuType::Leaderboard));
    StepUntil(shot, [&] { return menu && menu->isDataLoaded; });
    shot.StepSeconds(1.0);
    return menu;
}

}  // namespace
}  // namespace game

PG_SHOT("online-leaderboard-weekly", [](eng::ShotContext& shot) {
    game::ShotBackend backend;
    game::ReturningPlayer(true);
    game::SignedInMainMenu(shot);
    game::OpenBoards(shot);
});

PG_SHOT("online-leaderboard-all-time", [](eng::ShotContext& shot) {
    game::ShotBackend backend;
    game::ReturningPlayer(true);
    game::SignedInMainMenu(shot);
    game::LeaderboardMenu* menu = game::OpenBoards(shot);
    menu->EnableAllTime();
    game::StepUntil(shot, [&] { return menu->isDataLoaded; });
    shot.StepSeconds(1.0);
});

PG_SHOT("online-leaderboard-tutorial", [](eng::ShotContext& shot) {
    game::ShotBackend backend;
    game::ReturningPlayer(false);
    game::SignedInMainMenu(shot);
    game::OpenBoards(shot);
    shot.StepSeconds(1.0);
});

PG_SHOT("online-leaderboard-offline", [](eng::ShotContext& shot) {
    game::ShotBackend backend;
    game::ReturningPlayer(true);
    game::LeaderboardController* store = game::SignedInMainMenu(shot);
    game::LeaderboardMenu* menu = game::OpenBoards(shot);  // fills the cache
    game::MenuManager::instance->HideCurrentMenu();
    shot.StepSeconds(1.0);
    // Offline, with more points earned since: the cached board shows them, and the popup explains.
    eng::Device::SetOnline(false);
    store->UpdateUserScore(900);
    game::MenuManager::instance->AddNewMenu(game::MenuType::Leaderboard);
    game::StepUntil(shot, [&] { return menu->isDataLoaded; });
    shot.StepSeconds(1.0);
    eng::Device::SetOnline(true);
});

PG_SHOT("online-weekly-reward", [](eng::ShotContext& shot) {
    game::ReturningPlayer(true);
    game::RegisterGameScenes();
    game::LeaderboardRewardMeta::rankThisWeek = 7;
    shot.engine().scenes().LoadNow(game::MainMenuScene::kBuildIndex, eng::LoadSceneMode::Single);
    shot.StepSeconds(1.5);
    game::MenuManager::instance->AddNewMenu(game::MenuType::WeeklyLeaderboardReset);
    shot.StepSeconds(1.2);
});
