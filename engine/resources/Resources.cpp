/*
 * Finds the content folder, checks a resource name against it, and reads the matching file into a
 * text result or a parsed table. LoadCsv builds on LoadText, which asks ContentRoot for the folder
 * on each call, so a newly set root applies from the next load. That root is shared by the whole
 * process and has no lock, so set it before other threads start loading.
 */
#include "engine/resources/Resources.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/CsvReader.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

fs::path& explicitRoot() {
    // Built on first use, so it is ready even for a call made during static initialisation. An
    // empty path means no root was set.
    static fs::path root;
    return root;
}

bool IsDirectory(const fs::path& p) {
    // With an error_code, a path that can't be examined gives false instead of an exception.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

fs::path ExecutableDir() {
    std::array<char, 4096> buf{};
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    // readlink adds no terminator, so n sets the string's length. On failure the empty path makes
    // ContentRoot skip its walk through the parent folders.
    if (n <= 0) return {};
    return fs::path(std::string(buf.data(), static_cast<size_t>(n))).parent_path();
}

// A resource name must stay inside the content folder: relative, no "..", no empty parts.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound includes name.size() so that a trailing slash is caught: "a/" yields "a" and then
    // an empty part, which is refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool HasKnownExtension(std::string_view name) {
    // The name must be longer than the extension, so a bare ".csv" does not count as having one.
    for (std::string_view ext : {".csv", ".txt", ".json"})
        if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) return true;
    return false;
}

}  // namespace

void Resources::SetContentRoot(const fs::path& root) {
    explicitRoot() = root;
}

bool Resources::ConfigureFromCommandLine(int argc, const char* const* argv) {
    constexpr std::string_view kOption = "--content-dir";
    bool found = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == kOption) {
            if (i + 1 < argc && argv[i + 1]) {
                // Stepping i past the folder keeps it from being read as an option. When the
                // option is repeated, the last one wins.
                SetContentRoot(argv[++i]);
                found = true;
            } else {
                Log::Error("--content-dir needs a folder");
            }
        } else if (arg.size() > kOption.size() && arg.substr(0, kOption.size() + 1) == "--content-dir=") {
            SetContentRoot(fs::path(std::string(arg.substr(kOption.size() + 1))));
            found = true;
        }
    }
    return found;
}

fs::path Resources::ContentRoot() {
    if (!explicitRoot().empty()) return explicitRoot();
    // Returned without checking that the folder exists, so a wrong setting shows up as missing
    // resources rather than as a quiet switch to another folder.
    if (const char* env = std::getenv("PG_CONTENT_DIR"); env && *env) return fs::path(env);
    if (const char* src = std::getenv("PG_SOURCE_DIR"); src && *src) {
        fs::path p = fs::path(src) / "content";
        if (IsDirectory(p)) return p;
    }
    for (fs::path dir = ExecutableDir(); !dir.empty(); dir = dir.parent_path()) {
        fs::path p = dir / "content";
        if (IsDirectory(p)) return p;
        // The root folder is its own parent, so without this test the loop would never end. From
        // /opt/app/bin it tries content in /opt/app/bin, /opt/app, /opt and /.
        if (dir == dir.parent_path()) break;
    }
    return fs::path("content");
}

TextResource Resources::LoadText(std::string_view name) {
    TextResource result;
    const fs::path root = ContentRoot();
    result.path = root.string();
    if (!IsSafeName(name)) {
        result.error = fmt::format("resource name \"{}\" is not a plain relative name", name);
        Log::Error("Resources: {}", result.error);
        return result;
    }

    fs::path file;
    if (HasKnownExtension(name) && IsRegularFile(root / std::string(name))) {
        file = root / std::string(name);
    } else {
        // Names with a known extension also come here when no such file exists, so "a.csv" is then
        // tried as "a.csv.csv".
        for (std::string_view ext : {".csv", ".txt", ".json"}) {
            fs::path candidate = root / (std::string(name) + std::string(ext));
            if (IsRegularFile(candidate)) {
                file = candidate;
                break;
            }
        }
    }
    if (file.empty()) {
        result.error = fmt::format("resource \"{}\" not found in {} (looked for .csv, .txt, .json)", name,
                                   root.string());
        Log::Error("Resources: {}", result.error);
        return result;
    }

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.path = file.string();
        result.error = fmt::format("resource \"{}\" could not be opened ({})", name, file.string());
        Log::Error("Resources: {}", result.error);
        return result;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // The test is on in, not buffer: inserting an empty file sets failbit on buffer, yet an empty
    // resource is a valid result.
    if (in.bad()) {
        result.path = file.string();
        result.error = fmt::format("resource \"{}\" could not be read ({})", name, file.string());
        Log::Error("Resources: {}", result.error);
        return result;
    }
    result.text = std::move(buffer).str();
    if (result.text.compare(0, 3, "\xEF\xBB\xBF") == 0) result.text.erase(0, 3);
    result.path = file.string();
    return result;
}

CsvTable Resources::LoadCsv(std::string_view name) {
    TextResource res = LoadText(name);
    if (!res) {
        CsvTable empty;
        // complete keeps its default of true here, so a failed load shows in the warning and not
        // in that flag.
        empty.warning = res.error;
        return empty;
    }
    return CsvReader::Parse(res.text, name);
}

}  // namespace eng
