#pragma once
// Hands work from other threads (network workers) to the main thread; it runs early in the next frame.
#include <functional>

namespace eng {

class MainThread {
public:
    // Thread-safe; fn runs on the main thread in the frame's posted-work pass.
    static void Post(std::function<void()> fn);
    // Runs everything posted so far (the engine calls this once per frame). Returns how many ran.
    static int RunPosted();
    // Drops everything not yet run (engine shutdown).
    static void Clear();
};

}  // namespace eng
