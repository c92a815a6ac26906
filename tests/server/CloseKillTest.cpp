// The weekly close run as `partyserver close-week` and killed with SIGKILL at random moments: after
// each kill the week is either closed, with exactly the board a full close gives, or not closed
// at all, with the board untouched. PARTYSERVER_CLOSE_KILLS sets the number of kills (default 5).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/server/ServerTestSupport.h"

// POSIX leaves the declaration of environ to the program. It is passed on so that the spawned
// server inherits this process's environment.
extern char** environ;

namespace srvtest {
namespace {

constexpr int64_t kWeek = 7000;
// The size of the board sets how long a close takes, and so how wide the window is in which a kill
// can land.
constexpr int kPlayers = 20000;

class CloseKillTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        srv::SetLogQuiet(true);
        db_ = std::make_unique<TestDatabase>(GetParam());
        if (db_->url().empty()) GTEST_FAIL() << "no database for " << GetParam();
        srv::ServerConfig config;
        config.db = db_->url();
        config.dataDir = data_.path.string();
        // Called for its side effect: opening the store creates the tables that are filled below.
        srv::OpenStore(config, 1);  // the tables
        pool_ = srv::OpenSqlPool(db_->url(), 1);
        auto c = pool_->Acquire();
        // Values follow from the row number, so each run starts from the same board: row 1 gets
        // tier 2 and score 2919, row 10 gets tier 1 and score 4190. Scores repeat every 5000 rows
        // and tiers every 10, so rows 1, 5001, 10001 and 15001 tie within one tier and the close
        // has to rank equal scores the same way each time.
        c->Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(kPlayers) +
                 ") INSERT INTO leaderboards(id, player_name, weekly_tier, weekly_score, all_time_score, "
                 "costume_ids,"
                 " is_weekly_reset, weekly_credit, all_time_credit, credit_at, updated_at)"
                 " SELECT 'k' || i, 'n' || i, 1 + i % 10, (i * 7919) % 5000, i, '[1,2,3,0]', 0, 0, 0, 0, 0 "
                 "FROM n");
        // An untouched copy of the board, which Restore puts back after a close.
        c->Query("CREATE TABLE seed AS SELECT * FROM leaderboards");
    }

    // The board and whether the week is closed, read once any killed writer's transaction is over.
    std::pair<std::string, bool> State() {
        auto c = pool_->Acquire();
        srv::Transaction tx(*c);
        // On postgres the server side of a killed client can still be finishing its transaction.
        // This lock waits until that has committed or rolled back, so the read cannot fall in
        // between.
        if (c->dialect() == srv::Dialect::postgres)
            c->ExecScript("LOCK TABLE leaderboards IN ACCESS EXCLUSIVE MODE");
        std::string all;
        // Without a fixed order the same rows could come back in another sequence and give another
        // hash.
        for (const auto& row : c->Query("SELECT id, player_name, weekly_tier, weekly_score, all_time_score, "
                                        "costume_ids, is_weekly_reset,"
                                        " last_week_tier, last_week_tier_position, last_week_position, "
                                        "last_week_score FROM leaderboards ORDER BY id")) {
            // A null is written as ~ so that it hashes differently from an empty string.
            for (const auto& v : row) all += (v ? *v : "~") + ",";
            all += "\n";
        }
        const bool closed = !c->Query("SELECT week FROM weekly_closes WHERE week = ?", {kWeek}).empty();
        tx.Commit();
        return {srv::Sha256Hex(all), closed};
    }

    // Puts back the rows and removes the week's closing mark in one transaction. Both are needed:
    // with the mark left in place the week would still count as closed.
    void Restore() {
        auto c = pool_->Acquire();
        srv::Transaction tx(*c);
        c->Query("DELETE FROM leaderboards");
        c->Query("INSERT INTO leaderboards SELECT * FROM seed");
        c->Query("DELETE FROM weekly_closes WHERE week = ?", {kWeek});
        tx.Commit();
    }

    pid_t Spawn() {
        std::vector<std::string> args = {PARTYSERVER_PATH,
                                         "--quiet",
                                         "--db",
                                         db_->url(),
                                         "--data-dir",
                                         data_.path.string(),
                                         "--content-dir",
                                         SourceDir() + "/content",
                                         "close-week",
                                         "--week",
                                         std::to_string(kWeek)};
        // The pointers lead into the strings of args, so args must not change once this is filled.
        // The list ends with a null pointer, as posix_spawn requires.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, PARTYSERVER_PATH, nullptr, nullptr, argv.data(), environ), 0);
        return pid;
    }

    // Members are destroyed in reverse order: the pool drops its connections before the database
    // goes, and the directory goes last.
    TempDir data_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<srv::SqlPool> pool_;
};

TEST_P(CloseKillTest, AKilledCloseLeavesTheWeekWholeOrUntouched) {
    const auto before = State();
    ASSERT_FALSE(before.second);

    // One close run to the end gives the closed board and how long a run takes.
    const auto t0 = std::chrono::steady_clock::now();
    int status = 0;
    // Waits for the undisturbed run to exit, so the time measured covers process start as well as
    // the close itself.
    waitpid(Spawn(), &status, 0);
    const auto full = std::chrono::steady_clock::now() - t0;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto after = State();
    ASSERT_TRUE(after.second);
    // If a close left the board as it was, the loop below could not tell a finished close from one
    // that never happened.
    ASSERT_NE(after.first, before.first);
    Restore();
    // Shows that Restore brings back exactly the first state, which every later round relies on.
    ASSERT_EQ(State(), before);

    const char* env = std::getenv("PARTYSERVER_CLOSE_KILLS");
    // atoi gives 0 for text that is not a number, and the lower bound turns that, or a negative
    // count, into one kill.
    const int kills = env ? std::max(1, std::atoi(env)) : 5;
    std::mt19937 rng(std::random_device{}());
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(full).count();
    int closedCount = 0;
    for (int k = 0; k < kills; ++k) {
        const pid_t pid = Spawn();
        // The delay is drawn evenly from zero to the length of a full run, so kills can land
        // during start-up, in the middle of the close or near its end.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, span)(rng)));
        // A child that has already finished remains a zombie until waitpid collects it, so the pid
        // cannot belong to another process yet.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        const auto now = State();
        if (now.second) {
            ++closedCount;
            EXPECT_EQ(now.first, after.first) << "kill " << k << ": closed, but not as a full close";
            // Needed just after a completed close; in the other case the board has been checked to
            // be unchanged and serves the next round as it is.
            Restore();
        } else {
            EXPECT_EQ(now.first, before.first) << "kill " << k << ": not closed, but the board changed";
        }
    }
    // Shows how the kills were spread; a run in which all of them fell on one side has exercised
    // just one of the two outcomes.
    std::printf("%d kills over %lld us: %d found the week closed, %d untouched\n", kills,
                static_cast<long long>(span), closedCount, kills - closedCount);
}

INSTANTIATE_TEST_SUITE_P(Backends, CloseKillTest, ::testing::Values("sqlite", "postgres"), BackendName);

}  // namespace
}  // namespace srvtest
