// A WebAssembly module has no ELF program headers: walking them visits nothing. Code that looks
// for a build id there (the UI art cache) falls back to its other way of naming the build.
#include <link.h>

int dl_iterate_phdr(int (*callback)(struct dl_phdr_info*, size_t, void*), void* data) {
    (void)callback;
    (void)data;
    return 0;
}
