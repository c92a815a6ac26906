/*
 * Resolves the data folder: the override if set, else SDL's pref path, else one built from
 * environment variables. Path resolves and creates it anew on every call, and File goes through
 * Path, so a changed override takes effect at once.
 */
#include "engine/prefs/DataDirectory.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

// A function-local static is constructed on first use, so the override can be set even during
// static initialisation.
std::string& OverrideSlot() {
    static std::string path;
    return path;
}

// "/data//" becomes "/data", while the root "/" stays whole.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Where the pref path lives when SDL cannot say (no SDL video layer needed either way).
std::string FallbackPath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        base = ".";
    }
    return WithoutTrailingSlash(base) + "/" + DataDirectory::kOrganization + "/" +
           DataDirectory::kApplication;
}

std::string DefaultPath() {
    if (char* sdlPath = SDL_GetPrefPath(DataDirectory::kOrganization, DataDirectory::kApplication)) {
        std::string path = WithoutTrailingSlash(sdlPath);
        // SDL allocated the string, so SDL must free it, after the copy above.
        SDL_free(sdlPath);
        return path;
    }
    return FallbackPath();
}

}  // namespace

void DataDirectory::Set(const std::string& path) {
    if (path.empty()) {
        OverrideSlot().clear();
        return;
    }
    // Made absolute now, so a later change of the working directory does not move the data.
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    // Normalising turns "/a/./b/../c/" into "/a/c". If no absolute path can be formed, the path is
    // kept as given.
    OverrideSlot() = WithoutTrailingSlash(ec ? path : absolute.lexically_normal().string());
}

std::string DataDirectory::Override() {
    return OverrideSlot();
}

std::string DataDirectory::Path() {
    std::string path = OverrideSlot().empty() ? DefaultPath() : OverrideSlot();
    std::error_code created, checked;
    std::filesystem::create_directories(path, created);
    // The folder's presence decides, not the result of creating it. Failure is only logged and the
    // path is still returned.
    if (!std::filesystem::is_directory(path, checked))
        Log::Error("Data directory {} cannot be created: {}", path,
                   created ? created.message() : "something else is in its place");
    return path;
}

std::string DataDirectory::File(const std::string& name) {
    return Path() + "/" + name;
}

}  // namespace eng
