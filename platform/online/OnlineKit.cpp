/*
 * Builds the online clients over one shared transport and holds the process's default kit, which
 * Configure makes, Default hands out and Shutdown destroys.
 */
#include "platform/online/OnlineKit.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#ifdef __EMSCRIPTEN__
#include "platform/online/FetchHttpTransport.h"
#else
#include "platform/online/WorkerHttpTransport.h"
#endif

namespace plat {

namespace {
std::unique_ptr<OnlineKit>& slot() {
    static std::unique_ptr<OnlineKit> kit;
    return kit;
}
}  // namespace

OnlineKit::OnlineKit(const OnlineKitSettings& settings)
#ifdef __EMSCRIPTEN__
    : OnlineKit(std::make_unique<FetchHttpTransport>(settings.backendUrl, settings.timeoutMs), settings.statePath) {}
#else
    : OnlineKit(std::make_unique<WorkerHttpTransport>(settings.backendUrl, settings.timeoutMs), settings.statePath) {}
#endif

// The clients are given references to the transport, store and state, so those members are
// declared, and therefore built, before them and destroyed after them. The state is loaded before
// a client can look at it.
OnlineKit::OnlineKit(std::unique_ptr<HttpTransport> transport, const std::string& statePath)
    : transport_(std::move(transport)),
      store_(statePath),
      state_(store_.Load()),
      games_(*transport_, store_, state_),
      signIn_(*transport_, store_, state_),
      documents_(signIn_),
      push_(*transport_, store_, state_),
      analytics_(*transport_, state_) {}

void OnlineKit::Configure(const OnlineKitSettings& settings) {
    // The old kit ends before the new one loads its state, so pointers taken from Default()
    // earlier are no longer valid.
    slot().reset();
    if (settings.backendUrl.empty()) return;
    slot() = std::make_unique<OnlineKit>(settings);
    eng::Log::Info("Online: backend {}", settings.backendUrl);
}

OnlineKit* OnlineKit::Default() { return slot().get(); }

void OnlineKit::Shutdown() { slot().reset(); }

void OnlineKit::CheckDependencies(std::function<void(std::string)> done) {
    // Read at the time of the call; a kit made or ended before the answer runs doesn't change it.
    const bool available = Default() != nullptr;
    eng::MainThread::Post([done = std::move(done), available] { done(available ? "available" : "unavailable (no backend configured)"); });
}

}  // namespace plat
