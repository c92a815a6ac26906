#pragma once
// One partyserver process: the HTTP routes over the store, the weekly close schedule.
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "server/ServerConfig.h"
#include "server/Store.h"
#include "server/Tokens.h"

namespace httplib {
class Server;
}

namespace srv {

class PartyServer {
public:
    // Opens the store (creating tables), loads the token key and the content; throws on failure.
    explicit PartyServer(ServerConfig config);
    ~PartyServer();

    // Binds and serves on a worker thread; returns the port (also written to portFile).
    int Start();
    // Serves on the calling thread until Stop().
    void Run();
    void Stop();

    Store& store() { return *store_; }
    const ServerConfig& config() const { return config_; }
    int64_t NowMs() const;
    // Runs the close the schedule would run now; returns whether a week was closed.
    bool RunScheduledClose();

private:
    void InstallRoutes();
    void InstallDeviceRoutes();
    void ScheduleLoop();
    int Bind();

    ServerConfig config_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<TokenSigner> signer_;
    std::string adminKey_;
    // The weekly query's answer per limit, shared until it expires.
    struct CachedBoard {
        int64_t expiresMs = 0;
        std::shared_ptr<const std::string> body;
    };
    std::mutex boardMutex_;
    std::map<int64_t, CachedBoard> boardCache_;
    std::shared_ptr<const std::string> WeeklyBoard(int64_t limit);
    std::unique_ptr<httplib::Server> http_;
    std::thread listenThread_, scheduleThread_;
    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    int port_ = 0;
};

// Opens the store a config names (used by close-week and the tests).
std::unique_ptr<Store> OpenStore(const ServerConfig& config, int connections);

}  // namespace srv
