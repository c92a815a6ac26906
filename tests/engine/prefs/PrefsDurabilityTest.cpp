// Every write that has returned survives the app being killed: a writer process is killed with
// SIGKILL at random moments (while starting, creating the file, writing) and after each kill
// the file must open cleanly and hold every key the writer had reported.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/engine/prefs/WriterValues.h"

extern char** environ;

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;

// Starts prefs_writer on path from index first, lets it run for runFor (or until its first
// reported write when untilFirst is set, storing how long that took), kills it with SIGKILL and
// returns how many consecutive keys it reported as written (-1 if it could not be started).
long RunWriterAndKill(const std::string& path, long first, std::chrono::microseconds runFor,
                      std::chrono::microseconds* untilFirst = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string firstText = std::to_string(first);
    char* argv[] = {const_cast<char*>(PREFS_WRITER_PATH), const_cast<char*>(path.c_str()), firstText.data(),
                    nullptr};
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, PREFS_WRITER_PATH, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return -1;
    }

    std::string output;
    char buffer[4096];
    auto started = Clock::now();
    auto deadline = started + runFor;
    bool open = true;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left < 0 || !open) break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) > 0) {
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                open = false;
            else
                output.append(buffer, static_cast<size_t>(n));
        }
        if (untilFirst && output.find('\n') != std::string::npos) {
            *untilFirst = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
            break;
        }
    }
    kill(pid, SIGKILL);
    // Lines already in the pipe were printed before the kill, so their writes had returned.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSIGNALED(status)) {
        ADD_FAILURE() << "the writer ended on its own (status " << status << ")";
        return -1;
    }

    // Count the complete lines, checking they are the expected consecutive keys.
    long reported = 0;
    size_t start = 0;
    for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1, ++reported) {
        if (output.compare(start, end - start, test::WriterKey(first + reported)) != 0) {
            ADD_FAILURE() << "unexpected writer line: " << output.substr(start, end - start);
            return -1;
        }
    }
    return reported;
}

TEST(PrefsDurability, EveryReportedWriteSurvivesSigkill) {
    constexpr int kRounds = 220;
    constexpr int kRoundsPerFile = 10;  // a fresh file now and then, so creation gets killed too
    test::TempDir dir;
    std::mt19937 random(20240601);
    // The writer's start-up differs a lot between optimised and sanitizer builds: measure it, so
    // the kill moments spread from before the store is open to some 15 ms into the writing.
    std::vector<std::chrono::microseconds> startUps(5);
    for (auto& startUp : startUps)
        ASSERT_GE(RunWriterAndKill(dir.File("start-up.db"), 0, std::chrono::seconds(10), &startUp), 1);
    std::sort(startUps.begin(), startUps.end());
    const auto startUp = startUps[startUps.size() / 2];
    std::uniform_int_distribution<long> runForUs(0, startUp.count() + 10'000);
    // On a loaded machine the writer starts slower than measured and more kills land before its
    // first write: extra rounds then kill only after the start-up, until enough fell among writes.
    std::uniform_int_distribution<long> afterStartUpUs(startUp.count(), startUp.count() + 10'000);

    std::string path;
    long reported = 0;  // keys k0..k<reported-1> of the current file have been reported
    long killsWithWrites = 0;
    for (int round = 0; round < kRounds || (killsWithWrites <= kRounds / 3 && round < 3 * kRounds); ++round) {
        if (round % kRoundsPerFile == 0) {
            path = dir.File("prefs-" + std::to_string(round / kRoundsPerFile) + ".db");
            reported = 0;
        }
        const long runFor = round < kRounds ? runForUs(random) : afterStartUpUs(random);
        long added = RunWriterAndKill(path, reported, std::chrono::microseconds(runFor));
        ASSERT_GE(added, 0) << "round " << round;
        reported += added;
        killsWithWrites += added > 0;

        LogCapture log;
        auto store = SqlitePrefStore::Open(path);
        ASSERT_TRUE(store->outcome() == SqlitePrefStore::Outcome::Opened ||
                    (reported == 0 && store->outcome() == SqlitePrefStore::Outcome::Created))
            << "round " << round << ": the file did not open cleanly";
        ASSERT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << "round " << round;
        for (long i = 0; i < reported; ++i) {
            std::string key = test::WriterKey(i);
            bool ok = i % 2 == 0 ? store->GetInt(key, -1) == test::WriterInt(i) && store->HasKey(key)
                                 : store->GetString(key, "<lost>") == test::WriterText(i);
            ASSERT_TRUE(ok) << "round " << round << ": " << key << " of " << reported
                            << " reported keys is lost";
        }
    }
    // The kill moments must really fall among the writes, not only before the first one.
    EXPECT_GT(killsWithWrites, kRounds / 3) << "writer start-up " << startUp.count() << " us";
}

}  // namespace
}  // namespace eng
