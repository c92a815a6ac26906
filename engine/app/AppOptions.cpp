#include "engine/app/AppOptions.h"

#include <CLI/CLI.hpp>

namespace eng {

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Party game"};
    cli.add_flag("--headless", out.headless, "Run without a window, on a fixed frame time");
    cli.add_option("--frames", out.frames, "Stop after this many frames");
    double dt = 0;
    auto* dtOpt = cli.add_option("--frame-dt", dt, "Fixed frame time in seconds (default 1/60 when headless)")
                      ->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--seed", out.seed, "Seed of the gameplay random stream");
    cli.add_option("--screenshot", out.screenshot, "Write the frame after --frames frames to this PNG file");
    cli.add_option("--data-dir", out.dataDir, "Folder for the saved profile and logs");
    cli.add_option("--content-dir", out.contentDir, "Folder holding the game's content");
    cli.add_option("--scene", out.scene, "Build index of the first scene");
    cli.add_flag("--autoplay", out.autoplay, "Let the game's own opponent logic play the player's side");
    cli.add_option("--log", out.logFile, "Also append the log to this file");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (dtOpt->count() > 0) out.frameDt = dt;
    return std::nullopt;
}

}  // namespace eng
