// The game's entry point: the game's scenes, the profile store in the user's data folder, the content
// folder, then the engine's frame loop.
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryPolicy.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PrefStore.h"
#ifdef __EMSCRIPTEN__
#include "engine/prefs/StoragePrefStore.h"
#else
#include "engine/prefs/SqlitePrefStore.h"
#endif
#include "engine/resources/Resources.h"
#include "game/scenes/AutoplayScreens.h"
#include "game/services/AdsManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/MiniGameCards.h"

#ifndef __EMSCRIPTEN__
#include <csignal>
#include <fstream>
#include <memory>

namespace {

// The soak runner's view of the profile store (--store-trace, --kill-at-write): every write is
// appended to the trace as one line before the call returns, and the process can die right after
// its Nth write. Lines: "int<TAB>key<TAB>value", "text<TAB>key<TAB>value", "delete<TAB>key",
// "delete_all"; a backslash, tab or line break inside a key or text is written \\, \t, \n.
class TracedPrefStore final : public eng::PrefStore {
public:
    TracedPrefStore(std::unique_ptr<eng::PrefStore> inner, const std::string& tracePath, int killAtWrite)
        : inner_(std::move(inner)), killAt_(killAtWrite) {
        if (!tracePath.empty()) {
            trace_.open(tracePath, std::ios::app);
            if (!trace_) eng::Log::Warning("Could not open the store trace {}", tracePath);
        }
    }
    bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override { return inner_->GetInt(key, defaultValue); }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return inner_->GetString(key, defaultValue);
    }
    eng::PrefType TypeOf(const std::string& key) const override { return inner_->TypeOf(key); }
    void SetInt(const std::string& key, int32_t value) override {
        inner_->SetInt(key, value);
        Wrote("int\t" + Escape(key) + "\t" + std::to_string(value));
    }
    void SetString(const std::string& key, const std::string& value) override {
        inner_->SetString(key, value);
        Wrote("text\t" + Escape(key) + "\t" + Escape(value));
    }
    void DeleteKey(const std::string& key) override {
        inner_->DeleteKey(key);
        Wrote("delete\t" + Escape(key));
    }
    void DeleteAll() override {
        inner_->DeleteAll();
        Wrote("delete_all");
    }

private:
    static std::string Escape(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '\\') out += "\\\\";
            else if (c == '\t') out += "\\t";
            else if (c == '\n') out += "\\n";
            else out += c;
        }
        return out;
    }
    void Wrote(const std::string& line) {
        if (trace_.is_open()) trace_ << line << '\n' << std::flush;
        if (++writes_ == killAt_) std::raise(SIGKILL);
    }

    std::unique_ptr<eng::PrefStore> inner_;
    std::ofstream trace_;
    int killAt_ = -1;
    int writes_ = 0;
};

}  // namespace
#endif

int main(int argc, char** argv) {
    eng::MemoryPolicy::Apply();  // before SDL or the graphics driver make their threads
    eng::AppOptions options;
    if (auto exitCode = eng::ParseAppOptions(argc, argv, options)) return *exitCode;
    game::AutoplayPlan plan;
    plan.seed = options.seed;
    plan.tournaments = options.tournaments;
    plan.frameDt = options.frameDt.value_or(1.0 / 60.0);
    plan.watchdogSeconds = options.watchdogSeconds;
    plan.roundSeconds = options.roundSeconds;
    plan.quitTournament = options.quitTournament;
    if (!options.skill.empty()) {
        const auto skill = game::SkillLevelNamed(options.skill);
        if (!skill) return eng::AppUsageError("--skill: one of novice, casual, expert");
        plan.skill = *skill;
    }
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
        game::AdsManager::marketingLaunch = options.marketing;
        if (options.autoplay) engine.Service<game::AutoplayScreens>();
#ifdef __EMSCRIPTEN__
        // In the browser the profile lives in the page's local storage and survives a reload.
        if (auto store = eng::StoragePrefStore::OpenBrowser()) {
            eng::Prefs::Use(std::move(store));
            eng::Log::Info("Profile store: the browser's local storage");
        }
#else
        const std::string path = eng::DataDirectory::File(eng::SqlitePrefStore::kFileName);
        if (std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::Open(path)) {
            if (!options.storeTrace.empty() || options.killAtWrite > 0)
                store = std::make_unique<TracedPrefStore>(std::move(store), options.storeTrace, options.killAtWrite);
            eng::Prefs::Use(std::move(store));
            eng::Log::Info("Profile store: {}", path);
        }
#endif
    };
    const int exitCode = eng::App::Run(options, setup);
    if (exitCode == 0 && game::AutoplayScreens::Misconfigured())
        return eng::AppUsageError("--minigame: " + options.minigame + " is not playable yet (its scene is not in the build list)");
    // A run the watchdog stopped fails (the seed and frame to replay it are in its output).
    if (exitCode == 0 && game::AutoplayScreens::Stuck()) return 4;
    return exitCode;
}
