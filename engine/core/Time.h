#pragma once
// The game clock, written by the engine at the start of every frame (and around fixed steps).
namespace eng {

struct Time {
    static inline float deltaTime = 0.0f;           // scaled seconds of this frame (the fixed step inside FixedUpdate)
    static inline float unscaledDeltaTime = 0.0f;   // real seconds of this frame, capped at maximumDeltaTime
    static inline float fixedDeltaTime = 0.02f;     // seconds per physics step
    static inline float time = 0.0f;                // scaled seconds since start
    static inline float unscaledTime = 0.0f;        // unscaled seconds since start
    static inline float fixedTime = 0.0f;           // scaled seconds at the current fixed step
    static inline float realtimeSinceStartup = 0.0f;  // the injected clock's real time
    static inline float timeScale = 1.0f;           // 0 freezes scaled time; real time goes on
    static inline float maximumDeltaTime = 0.1f;    // frame time cap, seconds
    static inline int frameCount = 0;               // frames started since the engine began
    static inline bool inFixedStep = false;         // true during FixedUpdate, physics and contact calls
};

}  // namespace eng
