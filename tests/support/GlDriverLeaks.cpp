// Under the leak checker: Mesa's software driver (llvmpipe, and LLVM under it) keeps allocations
// for the life of the process, and is unloaded when the context closes, so its leaks show up with
// unknown frames. Keep the driver loaded until exit, and leave its allocations out of the report.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\n"
           "leak:swrast_dri\n"
           "leak:libgallium\n"
           "leak:libEGL_mesa\n"
           "leak:libglapi\n"
           "leak:libEGL.so\n"
           "leak:libGLESv2\n"
           "leak:libGLdispatch\n";
}

namespace {
struct KeepGlDriverLoaded {
    KeepGlDriverLoaded() {
        for (const char* lib : {"libglapi.so.0", "libEGL_mesa.so.0", "libLLVM-15.so.1",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);  // a missing one is simply not pinned
    }
} keepGlDriverLoaded;
}  // namespace
