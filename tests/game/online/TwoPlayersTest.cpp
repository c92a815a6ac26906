// Two players on two game processes (the shipped binary under autoplay, each with its own data
// folder) against one backend: both reach the weekly board; after the week closes, a restart of
// each reads its document once, shows its last-week place and pays the weekly reward once.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include <httplib.h>

#include "tests/game/online/OnlineTestSupport.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

using namespace onlinetest;
using nlohmann::json;

// With exceptions turned off, a missing or malformed file gives a discarded value instead of a
// parse exception.
json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Counts matching lines, not occurrences, and gives 0 for a file that cannot be opened.
int CountInFile(const fs::path& path, const std::string& part) {
    std::ifstream in(path);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.find(part) != std::string::npos;
    return n;
}

// Only the backend lives in this process; the game clients run in child processes, so the
// OnlineTest fixture with its world and kit is not used. The folder is declared before the
// backend, so the server is destroyed before its files are removed.
class TwoPlayersTest : public ::testing::Test {
protected:
    void SetUp() override { backend_ = std::make_unique<Backend>(dir_.path); }

    // One run of the game: autoplay, `tournaments` tournaments, its log in the player's folder.
    int RunGame(const std::string& player, int seed, int tournaments, const std::string& logName) {
        const fs::path data = dir_.path / player;
        fs::create_directories(data);
        const std::string backendEnv = "PARTYGAME_BACKEND=" + backend_->url();
        std::vector<std::string> args = {PARTYGAME_PATH, "--headless", "--autoplay", "--tournaments", std::to_string(tournaments),
                                         "--seed", std::to_string(seed), "--data-dir", data.string(),
                                         "--log", (data / logName).string()};
        // The child's environment is built from nothing instead of inherited, so settings of the
        // calling shell do not change the run. The SDL drivers chosen here need no display or
        // sound device.
        std::vector<std::string> env = {backendEnv, "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                        std::string("PG_SOURCE_DIR=") + (std::getenv("PG_SOURCE_DIR") ? std::getenv("PG_SOURCE_DIR") : ".")};
        // Finding the prefix at position 0 means the entry starts with it; only HOME and PATH are
        // passed on.
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("HOME=", 0) == 0 || std::string(*e).rfind("PATH=", 0) == 0) env.emplace_back(*e);
        // These arrays point into the strings of args and env, so both vectors must be complete
        // before this step and outlive the spawn. Each array ends with a null pointer, as
        // posix_spawn requires.
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, PARTYGAME_PATH, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns its error number directly. The result -1 covers a failed spawn and a
        // death by signal, and cannot be mistaken for an exit code, which is 0 to 255.
        if (spawned != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string UserOf(const std::string& player) {
        // A state file without the id gives an empty string, which the test checks for.
        return ReadJson(dir_.path / player / plat::OnlineKit::kStateFileName).value("userId", std::string());
    }
    // The weekly board as the game queries it, read with an account of the test's own.
    json WeeklyBoard() {
        httplib::Client c("127.0.0.1", std::stoi(backend_->url().substr(backend_->url().rfind(':') + 1)));
        // Each step needs the answer of the one before: a new account gives a player token, that
        // gives a server code, the code is exchanged for an id token, and the id token opens the
        // query.
        auto account = json::parse(c.Post("/games/v1/accounts", "{}", "application/json")->body);
        httplib::Headers h = {{"Authorization", "Bearer " + account["playerToken"].get<std::string>()}};
        auto code = json::parse(c.Post("/games/v1/serverAuthCode", h, "", "application/json")->body);
        auto token = json::parse(c.Post("/auth/v1/token", json{{"grantType", "gameServicesCode"}, {"code", code["serverAuthCode"]}}.dump(),
                                        "application/json")->body);
        httplib::Headers auth = {{"Authorization", "Bearer " + token["idToken"].get<std::string>()}};
        return json::parse(c.Get("/db/v1/Leaderboards?orderBy=weeklyScore&direction=desc&limit=50", auth)->body);
    }

    TempDir dir_;
    std::unique_ptr<Backend> backend_;
};

TEST_F(TwoPlayersTest, BothPlayersReachTheWeeklyBoardAndEachGetsTheWeeklyRewardOnceAfterTheClose) {
    ASSERT_EQ(RunGame("a", 11, 1, "run1.log"), 0);
    ASSERT_EQ(RunGame("b", 12, 1, "run1.log"), 0);
    const std::string a = UserOf("a"), b = UserOf("b");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    ASSERT_NE(a, b);
    json board = WeeklyBoard();
    // A player missing from the board keeps -1, and one whose row lacks the score gets 0; both
    // fail the checks below.
    int64_t scoreA = -1, scoreB = -1;
    for (const json& d : board["documents"]) {
        if (d["id"] == a) scoreA = d["fields"].value("weeklyScore", int64_t{0});
        if (d["id"] == b) scoreB = d["fields"].value("weeklyScore", int64_t{0});
    }
    EXPECT_GE(scoreA, 20) << "a finished tournament scores at least 20";
    EXPECT_GE(scoreB, 20);

    // The scores had to be read before this point, since the places expected in the second run are
    // worked out from them.
    ASSERT_TRUE(backend_->CloseWeek());
    for (const char* player : {"a", "b"}) {
        SCOPED_TRACE(player);
        // The same data folder brings back the same account, while a new log name keeps the first
        // run's lines out of the counts.
        ASSERT_EQ(RunGame(player, 21, 1, "run2.log"), 0);
        const fs::path log = dir_.path / player / "run2.log";
        EXPECT_EQ(CountInFile(log, "Weekly reward: 3000 cash collected"), 1);
        // With scores 50 and 30, "a" compares true with true and gets place 1, and "b" compares
        // true with false and gets 2. With 30 and 50 the places swap. A tie expects "a" first.
        const int place = (scoreA >= scoreB) == (std::string(player) == "a") ? 1 : 2;
        EXPECT_EQ(CountInFile(log, "Weekly reward: place " + std::to_string(place) + " of last week's tier"), 1);
        EXPECT_EQ(CountInFile(log, "[error]"), 0);
    }
    // Acknowledged: both documents had their reset mark cleared.
    const json after = WeeklyBoard();
    for (const json& d : after["documents"]) {
        if (d["id"] == a || d["id"] == b) {
            // The default is true, so a document that lacks the field fails as well.
            EXPECT_EQ(d["fields"].value("isWeeklyReset", true), false);
        }
    }
}

}  // namespace
