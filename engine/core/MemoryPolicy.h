#pragma once
// The process's allocator policy. The game allocates on the main thread (and a few workers); the
// graphics driver may run a thread per core. With glibc's defaults every such thread gets a malloc
// arena of its own and the heap keeps every page it ever grew to, so a long session's resident size
// climbs with each scene load. The policy: few arenas, large blocks mapped on their own (returned
// to the system when freed), and the heap trimmed after each scene load. Elsewhere (other C
// libraries) it does nothing.
#include <cstddef>

namespace eng {

class MemoryPolicy {
public:
    // Arenas at most (the main thread's and one shared by every other thread).
    static constexpr int kArenas = 2;
    // Blocks from this size up are mapped on their own (glibc's starting value, kept fixed).
    static constexpr size_t kMapThreshold = 128 * 1024;
    // Free memory above the heap's top kept for reuse before it is handed back.
    static constexpr size_t kTrimThreshold = 4 * 1024 * 1024;

    // At process start, before any thread is made; true when the settings took (glibc).
    static bool Apply();
    // Hands free pages of every arena back to the system (after a scene load); true when any went.
    static bool ReleaseFreeMemory();
    // Applied in this process.
    static bool applied();
};

}  // namespace eng
