// The screenshot runner: runs the registered scenarios offscreen at 1080 x 1920 and writes
// DIR/NAME.png for each.  shots [--out DIR] [--list] [NAME...]
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/ShotRegistry.h"
#include "engine/app/ShotRunner.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    std::string outDir = "docs/screens";
    std::vector<std::string> names;
    bool list = false, windowed = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // When --out is the last argument it has no value, so it falls through to the unknown
        // option branch and the program exits with 2.
        if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a == "--list") list = true;
        else if (a == "--window") windowed = true;
        else if (a == "--help" || a == "-h") {
            std::printf("usage: shots [--out DIR] [--list] [--window] [NAME...]\n");
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "shots: unknown option %s\n", a.c_str());
            return 2;
        } else {
            names.push_back(a);
        }
    }
    // Listing comes before the window is opened, so it works where no window can be created. Names
    // given along with --list are ignored.
    if (list) {
        for (const auto& s : eng::ShotRegistry::All()) std::printf("%s\n", s.name.c_str());
        return 0;
    }
    eng::WindowOptions options;
    options.headless = !windowed;
    options.width = 1080;
    options.height = 1920;
    std::string error;
    auto window = eng::Window::Open(options, &error);
    if (!window) {
        std::fprintf(stderr, "shots: %s\n", error.c_str());
        return 1;
    }
    const int failed = eng::ShotRunner::RunAll(names, *window, outDir);
    eng::Log::Info("shots: {} failed", failed);
    // The exit code tells the outcomes apart: 0 when no scenario failed, 1 when one failed or the
    // window did not open, 2 for a bad option.
    return failed == 0 ? 0 : 1;
}
