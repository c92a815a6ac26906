#pragma once
// A real partyserver in the test process on a free loopback port (SQLite in a fresh folder, a
// clock the test moves), the game's online clients pointed at it, and a headless world to pump
// frames while the clients' completions come back to the main thread.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PrefStore.h"
#include "platform/online/OnlineKit.h"
#include "server/Log.h"
#include "server/PartyServer.h"
#include "tools/scenes/TestWorld.h"

namespace onlinetest {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "partygame-online-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Every log line, for tests that count what the game logged.
struct LogRecorder {
    std::vector<eng::LogLine> lines;
    int token = 0;
    LogRecorder() { token = eng::Log::AddSink([this](const eng::LogLine& l) { lines.push_back(l); }); }
    ~LogRecorder() { eng::Log::RemoveSink(token); }
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.text.find(part) != std::string::npos;
        return n;
    }
};

class Backend {
public:
    static constexpr int64_t kStart = 1'800'000'000'000;  // unix ms, a Thursday

    explicit Backend(const fs::path& dir) : dir_(dir) {
        srv::SetLogQuiet(true);
        config_.port = 0;
        config_.dataDir = dir_.string();
        config_.db = (dir_ / "board.db").string();
        const char* src = std::getenv("PG_SOURCE_DIR");
        config_.contentDir = std::string(src ? src : ".") + "/content";
        config_.schedule = false;
        config_.threads = 4;
        config_.boardCacheMs = 0;
        config_.clock = [this] { return now_.load(); };
        srv::LoadScoreRules(config_.contentDir, config_.rules);
        Start();
    }
    void Start() {
        server_ = std::make_unique<srv::PartyServer>(config_);
        port_ = server_->Start();
        config_.port = port_;  // a restart comes back on the same port
    }
    void Stop() { server_.reset(); }
    bool running() const { return server_ != nullptr; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Advance(int64_t ms) { now_ += ms; }
    // Moves the clock a week on and runs the weekly close.
    bool CloseWeek() {
        Advance(7LL * 24 * 3600 * 1000);
        return server_->RunScheduledClose();
    }
    srv::PartyServer& server() { return *server_; }

private:
    fs::path dir_;
    srv::ServerConfig config_;
    std::unique_ptr<srv::PartyServer> server_;
    std::atomic<int64_t> now_{kStart};
    int port_ = 0;
};

class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Device::ResetToDefaults();
        eng::Prefs::UseMemory();
        eng::DataDirectory::Set(dir_.path.string());
        backend_ = std::make_unique<Backend>(dir_.path);
        NewRun();
    }
    void TearDown() override {
        plat::OnlineKit::Shutdown();
        world_.reset();
        backend_.reset();
        eng::Device::ResetToDefaults();
    }

    // A new run of the game on the same device: fresh clients over the remembered accounts.
    void NewRun(const std::string& device = "device") {
        plat::OnlineKitSettings s;
        s.backendUrl = backend_->url();
        s.statePath = (dir_.path / (device + "-accounts.json")).string();
        s.timeoutMs = 1500;
        plat::OnlineKit::Configure(s);
        world_.reset();
        world_ = std::make_unique<eng::test::TestWorld>();
    }
    plat::OnlineKit& kit() { return *plat::OnlineKit::Default(); }

    // Frames (with a little real time for the loopback answers) until the condition holds.
    bool Pump(const std::function<bool()>& done, double seconds = 8.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            world_->Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Lets everything in flight finish (a few frames with time for the answers).
    void Settle(double seconds = 0.3) {
        Pump([] { return false; }, seconds);
    }

    TempDir dir_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<eng::test::TestWorld> world_;
};

}  // namespace onlinetest
