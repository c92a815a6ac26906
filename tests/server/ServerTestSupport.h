/*
 * Provides the fixture and helpers that the server tests share. ServerTest creates a TestDatabase
 * for the backend named by the test parameter, starts a PartyServer on it and talks to it through
 * one HTTP client. StartServer may be called again during a test; accounts and documents survive
 * because database and data folder stay the same. Server code reads the time from now_, which
 * tests move with Advance. SignIn, WriteDoc and ReadDoc are built on Call, which turns each answer
 * into a Reply.
 */
#pragma once
// A partyserver in the test process on a free loopback port, over SQLite (a file in a fresh
// folder) or PostgreSQL (a fresh schema in the throw-away server the CTest fixture started), with
// a clock the test moves, and a small JSON client.
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "server/Crypto.h"
#include "server/Log.h"
#include "server/PartyServer.h"

namespace srvtest {

using nlohmann::json;
namespace fs = std::filesystem;

// Without PG_SOURCE_DIR the content folder is looked up relative to the working directory.
inline std::string SourceDir() {
    const char* s = std::getenv("PG_SOURCE_DIR");
    return s ? s : ".";
}

// A folder of its own under the system temp folder, removed at the end.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "partyserver-test-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string's own buffer, so tmpl has to be a
        // writable local.
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // With an error_code, remove_all reports a failure through ec and does not throw from the
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Where the fixture's PostgreSQL listens ("" when the fixture did not run).
inline std::string PostgresBaseUrl() {
    // The environment variable wins over the path compiled in through the macro of the same name.
    const char* f = std::getenv("PARTYSERVER_PG_URL_FILE");
    std::ifstream in(f ? f : PARTYSERVER_PG_URL_FILE);
    std::string url;
    std::getline(in, url);
    return url;
}

// Returns void because ASSERT_EQ leaves the function with a bare return. It suits only statements
// that return no rows: a SELECT ends in PGRES_TUPLES_OK and would count as a failure.
inline void PgExec(const std::string& url, const std::string& sql) {
    PGconn* c = PQconnectdb(url.c_str());
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    PGresult* r = PQexec(c, sql.c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
}

// One database for one test: an SQLite file, or a PostgreSQL schema dropped at the end.
class TestDatabase {
public:
    explicit TestDatabase(const std::string& kind) {
        if (kind == "sqlite") {
            url_ = (dir_.path / "board.db").string();
            return;
        }
        base_ = PostgresBaseUrl();
        if (base_.empty()) {
            // A constructor cannot use ASSERT, so the failure is recorded and url_ stays empty.
            // Callers must check url() before they use the database.
            ADD_FAILURE() << "no PostgreSQL address: the server_pg fixture did not run";
            return;
        }
        schema_ = "t_" + srv::RandomHex(6);
        PgExec(base_, "CREATE SCHEMA " + schema_);
        // %3D is an encoded '=', so each connection opened with this address starts with
        // search_path set to the new schema and unqualified table names resolve there. The base
        // address must not have a query part of its own, because '?' is added here.
        url_ = base_ + "?options=-csearch_path%3D" + schema_;
    }
    ~TestDatabase() {
        if (!schema_.empty()) PgExec(base_, "DROP SCHEMA " + schema_ + " CASCADE");
    }
    const std::string& url() const { return url_; }
    bool postgres() const { return !schema_.empty(); }

private:
    TempDir dir_;
    std::string url_, base_, schema_;
};

struct Reply {
    // Stays 0 when no answer arrived, which matches no HTTP status a test expects.
    int status = 0;
    json body;
};

struct Account {
    std::string playerId, displayName, deviceKey, playerToken, userId, idToken, refreshToken;
};

class ServerTest : public ::testing::TestWithParam<std::string> {
protected:
    static constexpr int64_t kStart = 1'800'000'000'000;  // unix ms

    void SetUp() override {
        srv::SetLogQuiet(true);
        db_ = std::make_unique<TestDatabase>(GetParam());
        if (db_->url().empty()) GTEST_FAIL() << "no database for " << GetParam();
        StartServer(srv::ServerConfig{});
    }
    void TearDown() override {
        // The server goes before the database: db_ is destroyed later with the fixture, so its
        // schema is dropped after the server object is gone.
        client_.reset();
        server_.reset();
    }

    // (Re)starts the server with `config` over the same database and data folder. The weekly
    // board's short-lived shared answer is off unless asked for.
    void StartServer(srv::ServerConfig config, bool boardCache = false) {
        if (!boardCache) config.boardCacheMs = 0;
        client_.reset();
        // The old server is destroyed before the new one is built, so the two never share the
        // database and data folder.
        server_.reset();
        // Port 0 lets the system pick a free one; Start returns the port in use, which the client
        // needs.
        config.port = 0;
        config.dataDir = data_.path.string();
        config.db = db_->url();
        config.contentDir = SourceDir() + "/content";
        config.schedule = false;
        config.threads = 4;
        // Server threads call this while the test thread may be in Advance, hence the atomic. It
        // captures the fixture, and now_ is declared before server_, so it outlives the server.
        config.clock = [this] { return now_.load(); };
        srv::LoadScoreRules(config.contentDir, config.rules);
        server_ = std::make_unique<srv::PartyServer>(config);
        const int port = server_->Start();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
        client_->set_tcp_nodelay(true);
    }

    void Advance(int64_t ms) { now_ += ms; }

    Reply Call(const std::string& method, const std::string& path, const std::string& body = "",
               const std::string& token = "") {
        httplib::Headers h;
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        // A method other than the four named here is sent as OPTIONS.
        httplib::Result r = method == "GET"     ? client_->Get(path.c_str(), h)
                            : method == "POST"  ? client_->Post(path.c_str(), h, body, "application/json")
                            : method == "PUT"   ? client_->Put(path.c_str(), h, body, "application/json")
                            : method == "PATCH" ? client_->Patch(path.c_str(), h, body, "application/json")
                                                : client_->Options(path.c_str(), h);
        Reply out;
        if (!r) {
            ADD_FAILURE() << method << " " << path << ": no answer";
            return out;
        }
        out.status = r->status;
        // Text that is not JSON, such as an empty body, becomes a discarded value here instead of
        // throwing.
        out.body = json::parse(r->body, nullptr, false);
        return out;
    }

    // A device account signed in to the sign-in service.
    Account SignIn(const std::string& name) {
        Account a;
        Reply acc = Call("POST", "/games/v1/accounts", json{{"displayName", name}}.dump());
        EXPECT_EQ(acc.status, 201);
        a.playerId = acc.body.value("playerId", "");
        a.displayName = acc.body.value("displayName", "");
        a.deviceKey = acc.body.value("deviceKey", "");
        a.playerToken = acc.body.value("playerToken", "");
        Reply code = Call("POST", "/games/v1/serverAuthCode", "", a.playerToken);
        EXPECT_EQ(code.status, 200);
        Reply tok = Call(
            "POST", "/auth/v1/token",
            json{{"grantType", "gameServicesCode"}, {"code", code.body.value("serverAuthCode", "")}}.dump());
        EXPECT_EQ(tok.status, 200);
        a.userId = tok.body.value("userId", "");
        a.idToken = tok.body.value("idToken", "");
        a.refreshToken = tok.body.value("refreshToken", "");
        return a;
    }

    Reply WriteDoc(const Account& a, const json& fields, bool replace = false) {
        return Call(replace ? "PUT" : "PATCH", "/db/v1/Leaderboards/" + a.userId,
                    json{{"fields", fields}}.dump(), a.idToken);
    }
    Reply ReadDoc(const Account& reader, const std::string& id) {
        return Call("GET", "/db/v1/Leaderboards/" + id, "", reader.idToken);
    }

    std::atomic<int64_t> now_{kStart};
    TempDir data_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<srv::PartyServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

// The result becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores, so backend names must keep to those.
inline std::string BackendName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

}  // namespace srvtest
