/*
 * Keeps process-wide device settings in one struct built on first use and hands vibration, browser
 * and quit requests to the output, opener or engine in place. Reachability is answered from a
 * cached result while a detached worker makes the TCP connect. The worker writes only to a
 * mutex-guarded box, and a later call on the main thread moves the answer into the settings.
 * Changing the backend or the cache time raises the box's generation, so a worker started earlier
 * ends without leaving an answer. The settings themselves have no lock, so calls must stay on one
 * thread.
 */
#include "engine/device/Device.h"

#include <SDL.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/ReachabilityProbe.h"
#include "engine/device/SdlHapticOutput.h"

namespace eng {

namespace {

constexpr const char* kDefaultAppId = "com.partystudio.partygame";

struct DeviceState {
    bool haptics = true;
    std::unique_ptr<HapticOutput> output;
    bool online = true;
    std::optional<BackendAddress> backend;
    int probeTimeoutMs = 1500;
    double probeCacheSeconds = 5.0;
    std::optional<std::chrono::steady_clock::time_point> probedAt;
    bool lastProbe = false;
    bool probeInFlight = false;
    std::function<bool(const std::string&)> opener;
    std::string appId = kDefaultAppId;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

// The probe's answer travels from its worker to the main thread through this box; the
// generation drops answers for an address that was replaced meanwhile.
struct ProbeBox {
    // Guards the generation and both answer fields; hold it for every read or write of them.
    std::mutex mutex;
    std::condition_variable cv;
    uint64_t generation = 0;
    bool answered = false;
    bool ok = false;
};
// Each worker holds its own shared_ptr to the box, so a detached thread still connecting at
// process exit does not write into a destroyed object.
const std::shared_ptr<ProbeBox>& probeBox() {
    static const std::shared_ptr<ProbeBox> box = std::make_shared<ProbeBox>();
    return box;
}

// Takes a finished probe's answer into the main thread's state.
void CollectProbe(DeviceState& s) {
    const auto& box = probeBox();
    bool ok = false;
    {
        std::lock_guard lock(box->mutex);
        if (!box->answered) return;
        // Clearing the flag consumes the answer: the next call returns early instead of stamping
        // an old result with a new time.
        box->answered = false;
        ok = box->ok;
    }
    s.probeInFlight = false;
    // An answer can only be waiting while a backend is set, because changing or clearing the
    // backend also calls ForgetProbe; that makes the dereference valid. Only the first answer and
    // changes are logged, so regular polling does not fill the log.
    if (ok != s.lastProbe || !s.probedAt)
        Log::Info("Device: backend {}:{} {}", s.backend->host, s.backend->port, ok ? "reachable" : "not reachable");
    s.lastProbe = ok;
    // The cache age counts from the moment the answer is collected, not from when the connect
    // finished.
    s.probedAt = std::chrono::steady_clock::now();
}

// Covers both states of a running probe under one lock: an unfinished worker will find a different
// generation, and an answer already delivered is wiped. Clearing probeInFlight lets the next query
// start a new probe even if the old worker is still connecting.
void ForgetProbe(DeviceState& s) {
    const auto& box = probeBox();
    std::lock_guard lock(box->mutex);
    ++box->generation;
    box->answered = false;
    s.probeInFlight = false;
    s.probedAt.reset();
    s.lastProbe = false;
}

// A null output means the log: it is filled in on first use, which also serves requests after
// SetHapticOutput(nullptr) or ResetToDefaults.
HapticOutput& output() {
    auto& s = state();
    if (!s.output) s.output = std::make_unique<LogHapticOutput>();
    return *s.output;
}

bool DefaultOpener(const std::string& url) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || engine->headless()) {
        Log::Info("Device: open page {} (headless: not opened)", url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Device: could not open {}: {}", url, SDL_GetError());
        return false;
    }
    Log::Info("Device: opened {}", url);
    return true;
}

}  // namespace

bool Device::hapticsEnabled() {
    return state().haptics;
}
void Device::SetHapticsEnabled(bool on) {
    state().haptics = on;
}

void Device::Vibrate(int milliseconds) {
    if (!state().haptics) return;
    output().Vibrate(milliseconds);
}

void Device::HapticPulse(HapticType type) {
    if (!state().haptics) return;
    output().Pulse(type);
}

// The result is null when no output was installed or used before. The caller owns it, and ignoring
// it destroys the old output, as UseSystemHaptics does.
std::unique_ptr<HapticOutput> Device::SetHapticOutput(std::unique_ptr<HapticOutput> out) {
    std::unique_ptr<HapticOutput> previous = std::move(state().output);
    state().output = std::move(out);
    return previous;
}

void Device::UseSystemHaptics() {
    SetHapticOutput(std::make_unique<SdlHapticOutput>());
}

bool Device::onlineSetting() {
    return state().online;
}
void Device::SetOnline(bool online) {
    state().online = online;
}

bool Device::SetBackendAddress(std::string_view address) {
    auto& s = state();
    // Runs before parsing because every outcome below replaces or clears the backend. Setting the
    // same address again therefore also discards the cached answer.
    ForgetProbe(s);
    if (address.empty()) {
        s.backend.reset();
        return true;
    }
    BackendAddress parsed;
    if (!ReachabilityProbe::ParseAddress(address, parsed)) {
        s.backend.reset();
        Log::Error("Device: backend address \"{}\" is not host:port or an http(s) address", address);
        return false;
    }
    s.backend = parsed;
    return true;
}

bool Device::hasBackendAddress() {
    return state().backend.has_value();
}
void Device::SetProbeTimeout(int milliseconds) {
    // Kept at 1 or more, since CanConnect tries no address when its time budget is zero. A running
    // probe keeps the timeout it was started with.
    state().probeTimeoutMs = milliseconds > 0 ? milliseconds : 1;
}
void Device::SetProbeCacheSeconds(double seconds) {
    state().probeCacheSeconds = seconds > 0 ? seconds : 0;
    ForgetProbe(state());
}

// A stale answer is still returned while its replacement is fetched. With a 5 second cache, an
// answer collected at second 10 is reused until 15; a call at 16 returns it once more and starts a
// probe, whose result shows in a later call.
NetworkReachability Device::internetReachability() {
    auto& s = state();
    if (!s.online) return NetworkReachability::NotReachable;
    if (!s.backend) return NetworkReachability::ReachableViaLocalAreaNetwork;
    CollectProbe(s);
    const auto now = std::chrono::steady_clock::now();
    // With a cache time of 0 this is false on every call, so a probe starts whenever none is in
    // flight.
    const bool fresh = s.probedAt && s.probeCacheSeconds > 0 &&
                       std::chrono::duration<double>(now - *s.probedAt).count() < s.probeCacheSeconds;
    if (!fresh && !s.probeInFlight) {
        // The connect runs on a worker: the frame never waits for it. Until the first answer the
        // backend counts as not reachable.
        s.probeInFlight = true;
        // Box, generation, address and timeout are copied into the worker, so it never reads the
        // unlocked settings.
        std::shared_ptr<ProbeBox> box = probeBox();
        uint64_t generation;
        {
            std::lock_guard lock(box->mutex);
            generation = box->generation;
        }
        std::thread([box, generation, address = *s.backend, timeout = s.probeTimeoutMs] {
            const bool ok = ReachabilityProbe::CanConnect(address, timeout);
            std::lock_guard lock(box->mutex);
            // The check and the writes share one lock, so ForgetProbe cannot slip in between and
            // leave an outdated answer marked as current.
            if (box->generation != generation) return;
            box->ok = ok;
            box->answered = true;
            box->cv.notify_all();
        }).detach();
    }
    return s.probedAt && s.lastProbe ? NetworkReachability::ReachableViaLocalAreaNetwork
                                     : NetworkReachability::NotReachable;
}

// Does not start a probe: with none in flight it returns true at once, so call
// internetReachability first.
bool Device::WaitForProbe(int timeoutMs) {
    auto& s = state();
    if (!s.probeInFlight) return true;
    const auto& box = probeBox();
    {
        std::unique_lock lock(box->mutex);
        if (!box->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return box->answered; })) return false;
    }
    // Must come after the scope above has released the mutex, because CollectProbe locks the same
    // non-recursive mutex.
    CollectProbe(s);
    return true;
}

bool Device::IsOpenableUrl(std::string_view url) {
    if (url.size() > 2048) return false;
    std::string_view rest;
    // Only the url side is lowered, so prefixes must be given in lower case.
    auto startsNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (startsNoCase("https://"))
        rest = url.substr(8);
    else if (startsNoCase("http://"))
        rest = url.substr(7);
    else
        return false;
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;  // spaces and control characters
    }
    // A host must follow the scheme.
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    return !authority.empty() && authority.front() != ':';
}

bool Device::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Device: refused to open \"{}\": only http:// and https:// addresses are opened", url);
        return false;
    }
    auto& s = state();
    const std::string address(url);
    return s.opener ? s.opener(address) : DefaultOpener(address);
}

void Device::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    state().opener = std::move(opener);
}

// The reference points into the shared settings, so a later SetApplicationIdentifier changes the
// text behind it.
const std::string& Device::applicationIdentifier() {
    return state().appId;
}
void Device::SetApplicationIdentifier(std::string id) {
    state().appId = std::move(id);
}

void Device::Quit() {
    Log::Info("Device: quit requested");
    if (Engine* engine = Engine::CurrentOrNull()) engine->Quit();
}

// The defaults repeat the initialisers in DeviceState; change both together.
void Device::ResetToDefaults() {
    auto& s = state();
    s.haptics = true;
    s.output.reset();
    s.online = true;
    s.backend.reset();
    s.probeTimeoutMs = 1500;
    s.probeCacheSeconds = 5.0;
    ForgetProbe(s);
    s.opener = nullptr;
    s.appId = kDefaultAppId;
}

}  // namespace eng
