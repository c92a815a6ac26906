// Two partyserver processes over one database (behind a balancer they are interchangeable): what
// one accepts, the other serves, and tokens from one are good at the other.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "tests/server/ServerTestSupport.h"

// Starts two real server processes on one database and checks that they act as one service.
// ServerProcess launches the program, waits for the port it writes to a file and stops it with
// SIGTERM when destroyed. The free function Call takes the port, so each step of the test chooses
// which process answers. Unlike ServerTest, these servers run on their own clock, and nothing here
// can move it.
extern char** environ;

namespace srvtest {
namespace {

class ServerProcess {
public:
    // Each process gets its own `dir`, while both are given the same keyFile; a token issued by
    // one is then accepted by the other.
    ServerProcess(const std::string& db, const fs::path& dir, const fs::path& keyFile) {
        fs::create_directories(dir);
        const fs::path portFile = dir / "port";
        std::vector<std::string> args = {PARTYSERVER_PATH, "--quiet",
                                         "--port",         "0",
                                         "--port-file",    portFile.string(),
                                         "--db",           db,
                                         "--data-dir",     dir.string(),
                                         "--key-file",     keyFile.string(),
                                         "--content-dir",  SourceDir() + "/content",
                                         "--threads",      "2"};
        std::vector<char*> argv;
        // The pointers refer to the strings inside args, so the loop must go by reference and args
        // must not change before the spawn. posix_spawn needs the closing null pointer.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, PARTYSERVER_PATH, nullptr, nullptr, argv.data(), environ), 0);
        // 3000 tries with a 10 ms pause make 30 seconds. The file may not exist yet or may still
        // be empty, and a failed read puts port_ back to 0 so that the loop goes on.
        for (int i = 0; i < 3000 && port_ == 0; ++i) {  // up to 30 s under the sanitizers
            std::ifstream in(portFile);
            if (!(in >> port_)) port_ = 0;
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_NE(port_, 0) << "the server did not start";
    }
    ~ServerProcess() {
        // The guard matters: kill with pid 0 would signal the test's own process group.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            // Waiting reaps the child and makes sure it has ended before its folder and database
            // are removed.
            waitpid(pid_, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a clean stop on SIGTERM";
        }
    }
    int port() const { return port_; }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};

class TwoProcessTest : public ::testing::TestWithParam<std::string> {};

// Opens a new client for each request, since the port varies. Anything but GET and PATCH is sent
// as POST.
Reply Call(int port, const std::string& method, const std::string& path, const std::string& body = "",
           const std::string& token = "") {
    httplib::Client c("127.0.0.1", port);
    httplib::Headers h;
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    auto r = method == "GET"     ? c.Get(path.c_str(), h)
             : method == "PATCH" ? c.Patch(path.c_str(), h, body, "application/json")
                                 : c.Post(path.c_str(), h, body, "application/json");
    Reply out;
    if (!r) {
        ADD_FAILURE() << method << " " << path << " on " << port << ": no answer";
        return out;
    }
    out.status = r->status;
    out.body = json::parse(r->body, nullptr, false);
    return out;
}

TEST_P(TwoProcessTest, WritesThroughOneAreReadThroughTheOther) {
    // Declaration order matters: locals are destroyed in reverse, so both processes stop before
    // the folder and then the database go away.
    TestDatabase db(GetParam());
    ASSERT_FALSE(db.url().empty());
    TempDir dir;
    ServerProcess a(db.url(), dir.path / "a", dir.path / "token.key");
    ServerProcess b(db.url(), dir.path / "b", dir.path / "token.key");
    ASSERT_TRUE(a.port() && b.port());

    // Account and code from A, code exchange at B, document written at A, read at B.
    Reply acc = Call(a.port(), "POST", "/games/v1/accounts", R"({"displayName": "Ann"})");
    ASSERT_EQ(acc.status, 201);
    Reply code = Call(a.port(), "POST", "/games/v1/serverAuthCode", "", acc.body["playerToken"]);
    Reply tok = Call(b.port(), "POST", "/auth/v1/token",
                     json{{"grantType", "gameServicesCode"}, {"code", code.body["serverAuthCode"]}}.dump());
    ASSERT_EQ(tok.status, 200);
    const std::string uid = tok.body["userId"], id = tok.body["idToken"];
    // No document exists yet, so this PATCH also creates it. The 90 points fit within the
    // allowance of a new document and are stored uncut.
    ASSERT_EQ(Call(a.port(), "PATCH", "/db/v1/Leaderboards/" + uid,
                   R"({"fields": {"playerName": "Ann", "weeklyScore": 90, "allTimeScore": 90}})", id)
                  .status,
              200);
    Reply seen = Call(b.port(), "GET", "/db/v1/Leaderboards/" + uid, "", id);
    ASSERT_EQ(seen.status, 200);
    EXPECT_EQ(seen.body["fields"]["weeklyScore"], 90);
    Reply top =
        Call(b.port(), "GET", "/db/v1/Leaderboards?orderBy=weeklyScore&direction=desc&limit=50", "", id);
    // The database is new, so Ann's is the only document; the index below relies on there being
    // one.
    ASSERT_EQ(top.body["documents"].size(), 1u);
    EXPECT_EQ(top.body["documents"][0]["id"], uid);

    // Signing out at B ends the session at A too; the code spent at B cannot be replayed at A.
    EXPECT_EQ(Call(a.port(), "POST", "/auth/v1/token",
                   json{{"grantType", "gameServicesCode"}, {"code", code.body["serverAuthCode"]}}.dump())
                  .status,
              400);
    EXPECT_EQ(Call(b.port(), "POST", "/auth/v1/signOut", "", id).status, 204);
    // The token itself has not changed since A accepted it, so A can refuse it only by consulting
    // state it shares with B.
    EXPECT_EQ(Call(a.port(), "GET", "/auth/v1/user", "", id).status, 401);
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoProcessTest, ::testing::Values("sqlite", "postgres"), BackendName);

}  // namespace
}  // namespace srvtest
