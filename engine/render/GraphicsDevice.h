#pragma once
// Whether a GL context is current on this thread. The app's window sets it; the renderer draws
// only while it is available. Every new context gets a new epoch so GPU names made in an older
// context are never freed in a newer one.
#include <cstdint>

namespace eng {

class GraphicsDevice {
public:
    // Called by the window after making its context current (and before destroying it).
    static void SetAvailable(bool available);
    static bool available() { return available_; }
    // Increments with every SetAvailable(true).
    static uint64_t epoch() { return epoch_; }
    // True when GPU names of this epoch may be used or freed now.
    static bool IsCurrent(uint64_t epochOfNames) { return available_ && epochOfNames == epoch_; }

private:
    static inline bool available_ = false;
    static inline uint64_t epoch_ = 0;
};

}  // namespace eng
