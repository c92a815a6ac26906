#include "engine/device/Device.h"

#include <SDL.h>

#include <cctype>
#include <chrono>
#include <optional>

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
    std::function<bool(const std::string&)> opener;
    std::string appId = kDefaultAppId;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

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
    s.probedAt.reset();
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
    state().probeTimeoutMs = milliseconds > 0 ? milliseconds : 1;
}
void Device::SetProbeCacheSeconds(double seconds) {
    state().probeCacheSeconds = seconds > 0 ? seconds : 0;
    state().probedAt.reset();
}

NetworkReachability Device::internetReachability() {
    auto& s = state();
    if (!s.online) return NetworkReachability::NotReachable;
    if (!s.backend) return NetworkReachability::ReachableViaLocalAreaNetwork;
    const auto now = std::chrono::steady_clock::now();
    const bool fresh = s.probedAt && s.probeCacheSeconds > 0 &&
                       std::chrono::duration<double>(now - *s.probedAt).count() < s.probeCacheSeconds;
    if (!fresh) {
        const bool ok = ReachabilityProbe::CanConnect(*s.backend, s.probeTimeoutMs);
        if (ok != s.lastProbe || !s.probedAt)
            Log::Info("Device: backend {}:{} {}", s.backend->host, s.backend->port,
                      ok ? "reachable" : "not reachable");
        s.lastProbe = ok;
        s.probedAt = now;
    }
    return s.lastProbe ? NetworkReachability::ReachableViaLocalAreaNetwork
                       : NetworkReachability::NotReachable;
}

bool Device::IsOpenableUrl(std::string_view url) {
    if (url.size() > 2048) return false;
    std::string_view rest;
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

void Device::ResetToDefaults() {
    auto& s = state();
    s.haptics = true;
    s.output.reset();
    s.online = true;
    s.backend.reset();
    s.probeTimeoutMs = 1500;
    s.probeCacheSeconds = 5.0;
    s.probedAt.reset();
    s.lastProbe = false;
    s.opener = nullptr;
    s.appId = kDefaultAppId;
}

}  // namespace eng
