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

    // The main thread is the one that made the current engine.
    static void Adopt();
    static bool IsCurrent();
    // Debug builds: stops the program with the call's name when it is not the main thread.
    static void Check(const char* where);
};

// Engine entry points start with this; it costs nothing in release builds.
#ifdef NDEBUG
#define ENG_CHECK_MAIN_THREAD() ((void)0)
#else
#define ENG_CHECK_MAIN_THREAD() ::eng::MainThread::Check(__func__)
#endif

}  // namespace eng
