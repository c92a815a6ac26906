// Load on a partyserver process: N keep-alive clients on loopback, each alternating a score update
// (PATCH of its own document) and the weekly top-50 read, over a board of --players documents.
// Prints requests per second, requests per second per server core (server CPU, plus the database
// processes' CPU when --db-pid names a PostgreSQL postmaster), and p50/p99 latency per request kind.
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "server/Crypto.h"
#include "server/Log.h"
#include "server/PartyServer.h"
#include "server/Tokens.h"

// Seeds a board and one session per client straight into the database, starts the server as a
// child process on that data, and drives it from one thread per connection. The order matters:
// rows and tokens must be committed before the server starts, and the clients must have its port
// before they connect. The threads run from before the measured window until after it, and two
// atomic flags tell them when to record and when to quit. CPU time is sampled from /proc at both
// ends of the window, and the differences are divided into the number of recorded requests.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// utime + stime of a process, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), {});
    // The process name sits in parentheses and may itself hold spaces or a ')', so fields are
    // counted from the last ')'. A process that has gone reads as an empty string and yields 0.
    const auto close = s.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(s.substr(close + 2));
    std::string field;
    double ut = 0, st = 0;
    // The first field after the name is number 3, the state, which is why i starts there; 14 and
    // 15 are user and system time in clock ticks. At 100 ticks a second, 250 + 50 ticks give 3 s.
    for (int i = 3; rest >> field; ++i) {
        if (i == 14) ut = std::stod(field);
        if (i == 15) {
            st = std::stod(field);
            break;
        }
    }
    return (ut + st) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Reads the same stat line as CpuSeconds, where the parent's pid follows the state. Returns 0 if
// the process vanished during the scan, which matches no real root.
pid_t ParentOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), {});
    const auto close = s.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(s.substr(close + 2));
    std::string state;
    pid_t ppid = 0;
    rest >> state >> ppid;
    return ppid;
}

// CPU of a process and its direct children (a PostgreSQL postmaster and its backends).
double TreeCpuSeconds(pid_t root) {
    double total = CpuSeconds(root);
    DIR* d = opendir("/proc");
    while (dirent* e = d ? readdir(d) : nullptr) {
        // Names in /proc that are not numbers turn into 0 here and are skipped. Only children
        // alive at this moment are added, and grandchildren are not.
        const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
        if (pid > 0 && ParentOf(pid) == root) total += CpuSeconds(pid);
    }
    if (d) closedir(d);
    return total;
}

// Picks the sample at the rounded-down rank without a full sort: 200 samples at 0.99 give 197.01,
// so index 197. It reorders v, so callers must not rely on the order of the samples afterwards.
double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

}  // namespace

int main(int argc, char** argv) {
    std::string db, dataDir;
    int players = 100000, clients = 16, serverThreads = 4, dbPid = 0, boardCacheMs = 0;
    double seconds = 10;
    CLI::App app{"server_load: score updates and weekly top-50 reads against partyserver"};
    app.add_option("--db", db, "postgres://… or empty for SQLite in --data-dir");
    app.add_option("--data-dir", dataDir, "a scratch folder")->required();
    app.add_option("--players", players, "documents on the board");
    app.add_option("--clients", clients, "keep-alive client connections");
    app.add_option("--server-threads", serverThreads, "partyserver worker threads");
    app.add_option("--seconds", seconds, "length of the measured run")->check(CLI::Range(0.5, 120.0));
    app.add_option("--board-cache-ms", boardCacheMs,
                   "partyserver's --board-cache-ms (0: every read queries)");
    app.add_option("--db-pid", dbPid, "PostgreSQL postmaster pid, to count the database's CPU");
    CLI11_PARSE(app, argc, argv);
    srv::SetLogQuiet(true);

    // The board: `players` documents, and a signed-in session for each client's user.
    fs::create_directories(dataDir);
    srv::ServerConfig config;
    config.db = db;
    config.dataDir = dataDir;
    const std::string url = db.empty() ? (fs::path(dataDir) / "partyserver.db").string() : db;
    const std::string key = srv::LoadOrCreateKey((fs::path(dataDir) / "token.key").string());
    // Comes before the raw SQL below, which expects both tables to exist.
    srv::OpenStore(config, 1);
    std::vector<std::string> tokens, ids;
    {
        // The pool and its connection live only in this block, so they are released before the
        // server process starts.
        auto pool = srv::OpenSqlPool(url, 1);
        auto c = pool->Acquire();
        srv::Transaction tx(*c);
        // Every existing row of both tables is deleted, so --db must name a database whose
        // contents can be lost.
        c->Query("DELETE FROM leaderboards");
        c->Query("DELETE FROM sessions");
        // Seeded weekly scores stay within 0 to 2999: row 1 gets 7919 % 3000 = 1919, tier 2 and an
        // all-time score of 1920.
        c->Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(players) +
                 ") INSERT INTO leaderboards(id, player_name, weekly_tier, weekly_score, all_time_score, "
                 "costume_ids,"
                 " is_weekly_reset, weekly_credit, all_time_credit, credit_at, updated_at)"
                 " SELECT 'b' || i, 'Player ' || i, 1 + i % 10, (i * 7919) % 3000, (i * 7919) % 3000 + i,"
                 " '[1,2,3,0]', 0, 0, 0, 0, 0 FROM n");
        const srv::TokenSigner signer(key);
        const int64_t exp = std::time(nullptr) + 24 * 3600;
        for (int i = 0; i < clients; ++i) {
            // Spreads the clients evenly over the board: 100000 players and 16 clients give a step
            // of 6250, so b1, b6251 and on to b93751. With more clients than players the step is 0
            // and all of them share b1.
            const std::string uid = "b" + std::to_string(1 + i * (players / std::max(1, clients)));
            const std::string sid = srv::RandomHex(16);
            // The session row and the token carry the same session id and user. Expiry is stored
            // here in milliseconds, while the token keeps it in seconds.
            c->Query(
                "INSERT INTO sessions(id, user_id, refresh_hash, previous_hash, expires_at) VALUES(?, ?, ?, "
                "NULL, ?)",
                {sid, uid, srv::RandomHex(32), exp * 1000});
            ids.push_back(uid);
            tokens.push_back(signer.Sign({"u", uid, sid, exp}));
        }
        tx.Commit();
    }

    // The server, as its own process.
    const std::string portFile = (fs::path(dataDir) / "port").string();
    // A port file left by an earlier run would otherwise be read as this server's port.
    fs::remove(portFile);
    std::vector<std::string> args = {PARTYSERVER_PATH,
                                     "--quiet",
                                     "--no-schedule",
                                     "--port",
                                     "0",
                                     "--port-file",
                                     portFile,
                                     "--data-dir",
                                     dataDir,
                                     "--threads",
                                     std::to_string(serverThreads),
                                     "--score-time-scale",
                                     "100000",
                                     "--board-cache-ms",
                                     std::to_string(boardCacheMs)};
    if (!db.empty()) args.insert(args.end(), {"--db", db});
    std::vector<char*> cargv;
    // These pointers refer into the strings of args, so args must be complete by now and stay
    // unchanged until the spawn. The null entry marks the end of the list.
    for (auto& a : args) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t server = 0;
    if (posix_spawn(&server, PARTYSERVER_PATH, nullptr, nullptr, cargv.data(), environ) != 0) return 1;
    int port = 0;
    // Waits at least 30 s (3000 tries of 10 ms) before giving up. A missing or still empty file
    // leaves port at 0 and leads to another try.
    for (int i = 0; i < 3000 && port == 0; ++i) {
        std::ifstream in(portFile);
        if (!(in >> port)) port = 0;
        if (!port) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!port) {
        std::fprintf(stderr, "partyserver did not start\n");
        kill(server, SIGKILL);
        return 1;
    }

    std::atomic<bool> measuring{false}, stop{false};
    // Each worker appends only to its own inner vector, so no lock is needed; the main thread
    // reads them after the joins.
    std::vector<std::vector<double>> updateLat(static_cast<std::size_t>(clients)),
        readLat(static_cast<std::size_t>(clients));
    std::atomic<int64_t> errors{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < clients; ++w) {
        // w is captured by value because the loop changes it while the threads run; everything
        // else is shared by reference and outlives them.
        workers.emplace_back([&, w] {
            httplib::Client cli("127.0.0.1", port);
            cli.set_keep_alive(true);
            cli.set_tcp_nodelay(true);
            const httplib::Headers h = {{"Authorization", "Bearer " + tokens[static_cast<std::size_t>(w)]}};
            const std::string docPath = "/db/v1/Leaderboards/" + ids[static_cast<std::size_t>(w)];
            // Starts above every seeded weekly score, so the first update sends 3100 and lifts the
            // client's document past all seeded rows.
            int64_t score = 3000;
            for (int64_t n = 0; !stop; ++n) {
                // Even rounds update and odd rounds read. A worker waits for each reply before
                // sending again, so at most `clients` requests are in flight.
                const bool update = n % 2 == 0;
                const auto t0 = Clock::now();
                if (update) score += 100;
                const std::string body = "{\"fields\":{\"weeklyScore\":" + std::to_string(score) +
                                         ",\"allTimeScore\":" + std::to_string(score + 1000000) + "}}";
                httplib::Result r =
                    update ? cli.Patch(docPath.c_str(), h, body, "application/json")
                           : cli.Get("/db/v1/Leaderboards?orderBy=weeklyScore&direction=desc&limit=50", h);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                if (!r || r->status != 200) {
                    // The counter is shared, so only the first three failures of the whole run are
                    // printed. Failures count during warm-up too.
                    if (errors++ < 3)
                        std::fprintf(
                            stderr, "request failed: %s\n",
                            r ? std::to_string(r->status).c_str() : httplib::to_string(r.error()).c_str());
                }
                // The flag is checked once the reply is in, so a request belongs to the window in
                // which it ends. Failed requests are timed as well.
                if (measuring) (update ? updateLat : readLat)[static_cast<std::size_t>(w)].push_back(ms);
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));  // warm-up
    const double cpu0 = CpuSeconds(server) + (dbPid ? TreeCpuSeconds(dbPid) : 0);
    const double scpu0 = CpuSeconds(server);
    const auto t0 = Clock::now();
    measuring = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    measuring = false;
    // Rates use the measured time, since a sleep can last longer than asked.
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    // Sampled while the workers are still sending, so neither the shutdown nor the warm-up enters
    // the difference.
    const double scpu = CpuSeconds(server) - scpu0;
    const double cpu = CpuSeconds(server) + (dbPid ? TreeCpuSeconds(dbPid) : 0) - cpu0;
    // The workers finish their current request and are joined before the server is told to quit;
    // the other way round, cut-off requests would count as errors.
    stop = true;
    for (auto& t : workers) t.join();
    kill(server, SIGTERM);
    int status = 0;
    waitpid(server, &status, 0);

    std::vector<double> up, rd;
    for (auto& v : updateLat) up.insert(up.end(), v.begin(), v.end());
    for (auto& v : readLat) rd.insert(rd.end(), v.begin(), v.end());
    const double total = static_cast<double>(up.size() + rd.size());
    std::vector<double> all = up;
    all.insert(all.end(), rd.begin(), rd.end());
    std::printf("backend %s, %d players, %d clients, %d server threads, board cache %d ms, %.1f s\n",
                db.empty() ? "sqlite" : "postgres", players, clients, serverThreads, boardCacheMs, wall);
    std::printf("  requests/s            %9.0f  (score updates %.0f/s, top-50 reads %.0f/s)\n", total / wall,
                static_cast<double>(up.size()) / wall, static_cast<double>(rd.size()) / wall);
    // The wall time cancels out of the per-core figure: 50000 requests in 10 s on 20 CPU seconds
    // are 2.00 cores and 2500 requests/s per core.
    std::printf("  server CPU            %9.2f cores; requests/s per server core %.0f\n", scpu / wall,
                total / scpu);
    if (dbPid)
        std::printf("  server + database CPU %9.2f cores; requests/s per core %.0f\n", cpu / wall,
                    total / cpu);
    std::printf(
        "  latency ms            all p50 %.2f p99 %.2f | update p50 %.2f p99 %.2f | read p50 %.2f p99 %.2f\n",
        Percentile(all, 0.5), Percentile(all, 0.99), Percentile(up, 0.5), Percentile(up, 0.99),
        Percentile(rd, 0.5), Percentile(rd, 0.99));
    std::printf("  errors                %9lld\n", static_cast<long long>(errors.load()));
    // A single failed request makes the exit status 1, though the figures are still printed.
    return errors > 0 ? 1 : 0;
}
