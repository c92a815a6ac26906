#pragma once
// Device services: vibration and haptic pulses under one on/off flag, internet reachability,
// opening web pages, the application identifier, quitting. Process-wide settings, main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/device/HapticOutput.h"
#include "engine/device/NetworkReachability.h"

namespace eng {

class Device {
public:
    // ---- Vibration and haptics ----
    // The one flag both obey; on at every application start.
    static bool hapticsEnabled();
    static void SetHapticsEnabled(bool on);
    // A short vibration (milliseconds, default 400 as phones' "vibrate"); nothing while the flag is off.
    static void Vibrate(int milliseconds = 400);
    // One haptic pulse of this kind; nothing while the flag is off.
    static void HapticPulse(HapticType type);
    // Replaces where requests go (nullptr: back to LogHapticOutput). Returns the previous output.
    static std::unique_ptr<HapticOutput> SetHapticOutput(std::unique_ptr<HapticOutput> output);
    // Installs SdlHapticOutput (the app does this when it runs with a window).
    static void UseSystemHaptics();

    // ---- Internet reachability ----
    // The setting: online (default) or offline. Offline always reads NotReachable.
    static bool onlineSetting();
    static void SetOnline(bool online);
    // The backend whose reachability counts ("host:port" or an http(s) address); empty: none.
    // Without a backend, reachability is the setting alone, the same on every machine.
    // Returns false (and keeps none) when the address cannot be read.
    static bool SetBackendAddress(std::string_view address);
    static bool hasBackendAddress();
    // Probe timeout in milliseconds (default 1500) and how long a probe's answer is reused
    // (seconds of the steady clock, default 5; 0 probes on every call).
    static void SetProbeTimeout(int milliseconds);
    static void SetProbeCacheSeconds(double seconds);
    // Offline setting: NotReachable. Online without a backend: ReachableViaLocalAreaNetwork.
    // Online with a backend: a TCP connect to it decides (see ReachabilityProbe). The connect runs
    // on a worker thread, so this never blocks: it gives the last answer (NotReachable before the
    // first) and starts a new probe when that answer is older than the cache time.
    static NetworkReachability internetReachability();
    // Waits (milliseconds at most) for the probe in flight and takes its answer; false on timeout.
    static bool WaitForProbe(int timeoutMs = 3000);

    // ---- Web pages ----
    // Opens an http:// or https:// address in the system's browser. Anything else (other schemes,
    // spaces or control characters, no host) is refused with a log line and returns false.
    // Headless engines (and runs without an engine) only log the address.
    static bool OpenURL(std::string_view url);
    // True when url would be accepted by OpenURL.
    static bool IsOpenableUrl(std::string_view url);
    // Replaces what opens accepted addresses (tests record them); nullptr restores the default.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // ---- Application ----
    // The application identifier ("com.studio.game" style, a build setting).
    static const std::string& applicationIdentifier();
    static void SetApplicationIdentifier(std::string id);
    // Asks the current engine to quit after this frame (logged).
    static void Quit();

    // Every setting back to its start-up value (tests).
    static void ResetToDefaults();
};

}  // namespace eng
