/*
 * Plays vibrations and pulses as SDL rumble effects on the first haptic device that supports them.
 * The constructor makes that choice once, and later requests go either to the device or, when none
 * was opened, to the logging fallback. The device handle and the subsystem are held until
 * destruction.
 */
#include "engine/device/SdlHapticOutput.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

namespace {
SDL_Haptic* AsHaptic(void* p) {
    return static_cast<SDL_Haptic*>(p);
}

// Pulse strength (0..1) and length (ms) per kind: light taps for selection, longer for failure.
void PulseShape(HapticType type, float& strength, Uint32& ms) {
    switch (type) {
        case HapticType::Selection:
            strength = 0.3f;
            ms = 15;
            break;
        case HapticType::LightImpact:
            strength = 0.4f;
            ms = 20;
            break;
        case HapticType::MediumImpact:
            strength = 0.6f;
            ms = 30;
            break;
        case HapticType::HeavyImpact:
            strength = 0.9f;
            ms = 40;
            break;
        case HapticType::Success:
            strength = 0.6f;
            ms = 50;
            break;
        case HapticType::Warning:
            strength = 0.8f;
            ms = 70;
            break;
        case HapticType::Failure:
            strength = 1.0f;
            ms = 100;
            break;
    }
}
}  // namespace

SdlHapticOutput::SdlHapticOutput() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info("Device: no haptic subsystem ({}); vibration goes to the log", SDL_GetError());
        return;
    }
    // Set before the search, so the subsystem is also released when no usable device turns up.
    subsystemStarted_ = true;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // Rumble must be initialised before SDL_HapticRumblePlay can be used; a device that fails
        // either test is closed and the next one tried.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            haptic_ = h;
            Log::Info("Device: vibration through haptic device {}", i);
            return;
        }
        SDL_HapticClose(h);
    }
    Log::Info("Device: no haptic device with rumble; vibration goes to the log");
}

SdlHapticOutput::~SdlHapticOutput() {
    // The device has to be closed before its subsystem shuts down.
    if (haptic_) SDL_HapticClose(AsHaptic(haptic_));
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticOutput::Vibrate(int milliseconds) {
    if (!haptic_) return fallback_.Vibrate(milliseconds);
    // Plays at full strength. Negative lengths become 0, since casting -1 to Uint32 would give
    // 4294967295.
    if (SDL_HapticRumblePlay(AsHaptic(haptic_), 1.0f,
                             static_cast<Uint32>(milliseconds > 0 ? milliseconds : 0)) != 0)
        Log::Warning("Device: vibration failed: {}", SDL_GetError());
}

void SdlHapticOutput::Pulse(HapticType type) {
    if (!haptic_) return fallback_.Pulse(type);
    // These values apply only when PulseShape does not know the kind.
    float strength = 0.5f;
    Uint32 ms = 30;
    PulseShape(type, strength, ms);
    if (SDL_HapticRumblePlay(AsHaptic(haptic_), strength, ms) != 0)
        Log::Warning("Device: haptic pulse failed: {}", SDL_GetError());
}

}  // namespace eng
