// Compares two folders of screenshots picture by picture: for each PNG in both, the share of
// pixels that differ visibly (any channel by more than 24 of 255), the mean difference and the
// largest, and (with --heat DIR) a picture of where they differ, brightest where most.
// shot_diff BEFORE_DIR AFTER_DIR [--heat DIR]
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: shot_diff BEFORE_DIR AFTER_DIR [--heat DIR]\n");
        return 2;
    }
    std::string heatDir;
    for (int i = 3; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--heat") heatDir = argv[i + 1];
    if (!heatDir.empty()) fs::create_directories(heatDir);
    std::vector<fs::path> names;
    for (const auto& e : fs::directory_iterator(argv[1]))
        if (e.path().extension() == ".png" && fs::exists(fs::path(argv[2]) / e.path().filename()))
            names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    std::printf("%-24s %10s %8s %6s\n", "picture", "visible %", "mean", "max");
    for (const auto& n : names) {
        int w0, h0, c0, w1, h1, c1;
        unsigned char* a = stbi_load((fs::path(argv[1]) / n).c_str(), &w0, &h0, &c0, 3);
        unsigned char* b = stbi_load((fs::path(argv[2]) / n).c_str(), &w1, &h1, &c1, 3);
        if (!a || !b || w0 != w1 || h0 != h1) {
            std::printf("%-24s size differs or unreadable\n", n.c_str());
            stbi_image_free(a);
            stbi_image_free(b);
            continue;
        }
        const size_t px = size_t(w0) * size_t(h0);
        size_t visible = 0;
        double sum = 0;
        int worst = 0;
        std::vector<unsigned char> heat(px * 3, 0);
        for (size_t i = 0; i < px; ++i) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[i * 3 + c]) - int(b[i * 3 + c])));
            sum += d;
            worst = std::max(worst, d);
            if (d > 24) ++visible;
            const unsigned char grey = static_cast<unsigned char>(a[i * 3 + 1] / 4);
            heat[i * 3 + 0] = static_cast<unsigned char>(std::min(255, grey + d * 4));
            heat[i * 3 + 1] = grey;
            heat[i * 3 + 2] = grey;
        }
        std::printf("%-24s %10.3f %8.3f %6d\n", n.c_str(), 100.0 * double(visible) / double(px), sum / double(px), worst);
        if (!heatDir.empty())
            stbi_write_png((fs::path(heatDir) / n).c_str(), w0, h0, 3, heat.data(), w0 * 3);
        stbi_image_free(a);
        stbi_image_free(b);
    }
    return 0;
}
