// Reward durability: the shipped game, played by autoplay, is killed with SIGKILL at random frames
// around its first reward collection. After each kill the stored balance is the balance before the
// collection or that balance plus the amount, never more; and it is the latter whenever the log
// shows that the store write had returned.
//
// The game kills itself at the frame named by PG_KILL_AT_FRAME (a real SIGKILL, nothing is
// flushed or closed). A first run finds the frame at which the collection is stored; each kill
// then lands at a frame drawn around it, alternately before and after. The number of kills is
// PG_REWARD_KILLS (10 by default; `make soak` asks for more), the draw's seed PG_REWARD_KILL_SEED.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/SqlitePrefStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kSeed = 7;
constexpr auto kRunLimit = std::chrono::seconds(120);

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::atoi(text);
}

struct GameRun {
    fs::path dir;
    std::string log;
    bool killed = false;  // ended by SIGKILL
    bool timedOut = false;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One autoplay run of the soccer tournament on a fresh folder. killAtFrame < 0: the run is ended
// by the test once stopWhen appears in its log.
GameRun Play(const fs::path& dir, long killAtFrame, const std::string& stopWhen = "") {
    fs::remove_all(dir);
    fs::create_directories(dir);
    GameRun run;
    run.dir = dir;
    const fs::path logFile = dir / "run.log";
    std::vector<std::string> args = {
        PG_GAME_BINARY, "--headless", "--autoplay",    "--seed", std::to_string(kSeed),
        "--data-dir",   dir.string(), "--tournaments", "1",      "--minigame",
        "RozeriZirod",  "--log",      logFile.string()};
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    if (killAtFrame >= 0) env.push_back("PG_KILL_AT_FRAME=" + std::to_string(killAtFrame));
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("PG_KILL_AT_FRAME=", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0 &&
            entry.rfind("SDL_AUDIODRIVER=", 0) != 0)
            env.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;

    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const bool stop = !stopWhen.empty() && ReadFile(logFile).find(stopWhen) != std::string::npos;
        run.timedOut = std::chrono::steady_clock::now() - start > kRunLimit;
        if (stop || run.timedOut) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.log = ReadFile(logFile);
    return run;
}

// The wallet's two lines around each cash write: before it ("storing") and once it returned.
struct CashWrite {
    int amount = 0, before = 0;
    long frame = 0;
    std::optional<int> stored;  // set when the "stored" line follows
};

std::vector<CashWrite> CashWrites(const std::string& log) {
    std::vector<CashWrite> writes;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        CashWrite w;
        int stored = 0;
        if (const size_t at = line.find("Wallet: storing "); at != std::string::npos) {
            if (std::sscanf(line.c_str() + at, "Wallet: storing %d cash onto %d at frame %ld", &w.amount,
                            &w.before, &w.frame) == 3)
                writes.push_back(w);
        } else if (const size_t at2 = line.find("Wallet: stored ");
                   at2 != std::string::npos && !writes.empty()) {
            char what[16] = {};
            if (std::sscanf(line.c_str() + at2, "Wallet: stored %d %15s", &stored, what) == 2 &&
                std::string(what) == "cash")
                writes.back().stored = stored;
        }
    }
    return writes;
}

std::optional<int> StoredCash(const fs::path& dir) {
    if (!fs::exists(dir / eng::SqlitePrefStore::kFileName)) return std::nullopt;
    auto store = eng::SqlitePrefStore::Open((dir / eng::SqlitePrefStore::kFileName).string());
    if (!store->HasKey("Currency")) return std::nullopt;
    return store->GetInt("Currency");
}

TEST(RewardKill, TheStoredBalanceIsBeforeOrAfterTheWholeCollectionNeverMore) {
#if defined(__SANITIZE_ADDRESS__)
    if (!std::getenv("PG_REWARD_KILLS"))
        GTEST_SKIP() << "a run per kill: release builds only (set PG_REWARD_KILLS to force)";
#endif
    const int kills = EnvInt("PG_REWARD_KILLS", 10);
    std::mt19937 random(static_cast<unsigned>(EnvInt("PG_REWARD_KILL_SEED", 22)));
    const fs::path base = fs::temp_directory_path() / ("reward-kill-" + std::to_string(getpid()));
    struct RemoveAfter {
        fs::path dir;
        ~RemoveAfter() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } removeAfter{base};

    // Where the first collection is stored, and what it pays onto what.
    const GameRun reference = Play(base / "reference", -1, "Wallet: stored");
    const auto first = CashWrites(reference.log);
    ASSERT_FALSE(reference.timedOut);
    ASSERT_FALSE(first.empty()) << "no collection in the reference run:\n" << reference.log;
    ASSERT_TRUE(first[0].stored);
    const CashWrite collection = first[0];

    // The kill frames: alternately up to a second before the write and up to two seconds after it
    // (the count and the burst run then). The runs go a few at a time.
    std::vector<long> frames;
    for (int k = 0; k < kills; ++k)
        frames.push_back(collection.frame + (k % 2 == 0 ? -static_cast<long>(random() % 60) - 1
                                                        : static_cast<long>(random() % 121)));
    std::vector<GameRun> runs(frames.size());
    const size_t lanes = std::max<size_t>(1, std::min<size_t>(4, std::thread::hardware_concurrency()));
    for (size_t first = 0; first < frames.size(); first += lanes) {
        std::vector<std::thread> workers;
        for (size_t k = first; k < std::min(frames.size(), first + lanes); ++k)
            workers.emplace_back([&, k] { runs[k] = Play(base / ("kill-" + std::to_string(k)), frames[k]); });
        for (auto& w : workers) w.join();
    }

    int before = 0, after = 0;
    for (size_t k = 0; k < runs.size(); ++k) {
        const GameRun& run = runs[k];
        SCOPED_TRACE("kill " + std::to_string(k) + " at frame " + std::to_string(frames[k]));
        ASSERT_FALSE(run.timedOut);
        ASSERT_TRUE(run.killed) << run.log;
        ASSERT_NE(run.log.find("Wallet: killed at frame"), std::string::npos) << run.log;

        const auto writes = CashWrites(run.log);
        const std::optional<int> cash = StoredCash(run.dir);
        ASSERT_TRUE(cash) << "the balance was lost";
        if (writes.empty()) {
            EXPECT_EQ(*cash, collection.before) << "killed before any payment";
            ++before;
            continue;
        }
        const CashWrite& last = writes.back();
        const int whole = last.before + last.amount;
        if (last.stored) {
            EXPECT_EQ(*cash, whole) << "the write had returned";
            EXPECT_EQ(*last.stored, whole);
        } else {
            EXPECT_TRUE(*cash == last.before || *cash == whole) << *cash;
        }
        EXPECT_LE(*cash, whole);
        ++(*cash == whole ? after : before);
    }
    std::printf("%d kills: %d left the balance before the collection, %d after it\n", kills, before, after);
    if (kills >= 2) {
        EXPECT_GT(before, 0);
        EXPECT_GT(after, 0);
    }
}

}  // namespace
