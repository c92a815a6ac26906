// partyserver: the game's backend (game-services accounts and score board, sign-in, the
// "Leaderboards" documents and the weekly close). See docs/server.md.
#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <thread>

#include "server/Log.h"
#include "server/PartyServer.h"

// Options are bound straight to the fields of config, so a field keeps its initial value when its
// option is absent. Folders and score rules are settled before the two uses split: closing one
// week and leaving, or serving until a signal arrives. A std::exception thrown in the try block is
// logged and gives exit code 1.
int main(int argc, char** argv) {
    srv::ServerConfig config;
    CLI::App app{"partyserver: accounts, leaderboard documents, score boards and the weekly close"};
    app.add_option("--host", config.host, "address to listen on (loopback by default)");
    app.add_option("--port", config.port, "port; 0 picks a free one");
    app.add_option("--port-file", config.portFile, "write the port to this file once listening");
    app.add_option("--data-dir", config.dataDir, "folder of the SQLite file and the token key");
    app.add_option("--db", config.db,
                   "postgres://… for PostgreSQL; default: an SQLite file in the data folder");
    app.add_option("--key-file", config.keyFile,
                   "the token key file (shared by processes behind one balancer)");
    app.add_option("--admin-key-file", config.adminKeyFile, "the operator key file (sending push messages)");
    app.add_option("--content-dir", config.contentDir, "the game's content folder");
    app.add_option("--board-id", config.boardId, "identifier of the all-time score board");
    app.add_option("--cors-origin", config.corsOrigin, "value of Access-Control-Allow-Origin");
    app.add_option("--threads", config.threads, "worker threads (and PostgreSQL connections)");
    app.add_option("--score-time-scale", config.rules.timeScale,
                   "how much faster than real time players may earn points (test servers)");
    app.add_option("--offline-allowance", config.rules.offlineAllowanceTournaments,
                   "tournaments' worth of points a new total may start with");
    app.add_option("--close-weekday", config.closeWeekday, "weekly close: 1 = Monday … 7 = Sunday (UTC)")
        ->check(CLI::Range(1, 7));
    app.add_option("--close-hour", config.closeHour, "weekly close: hour 0 … 23 (UTC)")
        ->check(CLI::Range(0, 23));
    app.add_option("--schedule-check", config.scheduleCheckSeconds,
                   "seconds between checks of the close schedule");
    // The flag is negative while config.schedule is positive, so it is held here and inverted
    // after parsing.
    bool noSchedule = false;
    app.add_flag("--no-schedule", noSchedule, "this process never runs the weekly close");
    app.add_option("--board-cache-ms", config.boardCacheMs,
                   "how long one weekly top-50 answer is shared (0: never)");
    app.add_option("--demo-players", config.demoPlayers, "fill the boards with this many bot players");
    bool quiet = false;
    app.add_flag("--quiet", quiet, "log warnings and errors only");

    auto* close = app.add_subcommand("close-week", "close a week now (idempotent) and exit");
    // INT64_MIN stands for "not given", which leaves week 0 free to be asked for.
    int64_t week = INT64_MIN;
    close->add_option("--week", week, "the week index; default: the last finished week");

    // On a parse error or --help this macro returns from main, so nothing below runs on half-read
    // options.
    CLI11_PARSE(app, argc, argv);
    srv::SetLogQuiet(quiet);
    config.schedule = !noSchedule;
    try {
        if (config.dataDir.empty()) config.dataDir = srv::DefaultDataDir();
        config.contentDir = srv::FindContentDir(config.contentDir, argv[0]);
        if (config.contentDir.empty())
            throw std::runtime_error("the game's content folder was not found (--content-dir)");
        srv::LoadScoreRules(config.contentDir, config.rules);

        if (*close) {
            auto store = srv::OpenStore(config, 1);
            // The index of the running week less one: if now falls in week 120, week 119 is
            // closed. The time comes from the store, not from this process's clock.
            if (week == INT64_MIN)
                week = srv::WeekIndex(store->Now(), config.closeWeekday, config.closeHour) - 1;
            const auto r = store->CloseWeek(week);
            std::printf("week %lld: %s (%lld ranked, %lld without points)\n", static_cast<long long>(week),
                        r.closed ? "closed" : "already closed", static_cast<long long>(r.ranked),
                        static_cast<long long>(r.idle));
            return 0;
        }

        // SIGINT/SIGTERM stop the server cleanly from a thread of their own.
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        // Must come before the server and the waiter exist: new threads inherit the mask, so the
        // signal stays pending for sigwait. A thread that left it unblocked could take it, and the
        // default action would end the process.
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        srv::PartyServer server(config);
        // The waiter holds references to server and set, so it has to be joined before either goes
        // out of scope.
        std::thread waiter([&] {
            int sig = 0;
            sigwait(&set, &sig);
            srv::LogInfo("stopping");
            server.Stop();
        });
        // If Run ends without a signal, the waiter still sits in sigwait, and this SIGTERM, aimed
        // at that thread alone, wakes it so that join can return. Stop is then called after Run
        // has already ended.
        auto endWaiter = [&] {
            pthread_kill(waiter.native_handle(), SIGTERM);
            waiter.join();
        };
        try {
            server.Run();
        } catch (...) {
            // Destroying a thread that is still joinable calls std::terminate, so the waiter is
            // joined before the exception travels on to the outer handler.
            endWaiter();
            throw;
        }
        endWaiter();
    } catch (const std::exception& e) {
        srv::LogError(e.what());
        return 1;
    }
    return 0;
}
