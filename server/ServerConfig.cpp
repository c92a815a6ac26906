/*
 * Turns the environment, the content folder and the key files into the values a server process
 * starts with, and maps times to week numbers. FindContentDir picks the folder that LoadScoreRules
 * and LoadOpponentNames then read. Bad score rules or an unusable key file throw, while a missing
 * name list just gives no names. The functions share no state, so finding the folder first is the
 * one order they need.
 */
#include "server/ServerConfig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "server/Crypto.h"
#include "server/Log.h"

namespace srv {

namespace fs = std::filesystem;

// Rounds down also before the anchor, where plain division would put the weeks on both sides of it
// into index 0. With a Monday 00:00 close the anchor is 4 * 86400 = 345600, so time 0 gives s =
// -345600 and week -1.
int64_t WeekIndex(int64_t nowMs, int closeWeekday, int closeHour) {
    // 1970-01-05 was a Monday.
    const int64_t anchor = (4 + (closeWeekday - 1)) * 86400LL + closeHour * 3600LL;
    const int64_t s = nowMs / 1000 - anchor;
    return s >= 0 ? s / (7 * 86400) : -((-s + 7 * 86400 - 1) / (7 * 86400));
}

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset; without HOME the path is relative to the
    // working directory.
    fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home && *home ? home : ".") / ".local" / "share";
    return (base / "SmallStudio" / "PartyServer").string();
}

std::string FindContentDir(const std::string& explicitDir, const std::string& exePath) {
    std::vector<fs::path> candidates;
    if (!explicitDir.empty()) return explicitDir;
    if (const char* c = std::getenv("PG_CONTENT_DIR"); c && *c) candidates.emplace_back(c);
    if (const char* s = std::getenv("PG_SOURCE_DIR"); s && *s) candidates.push_back(fs::path(s) / "content");
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(fs::path(exePath), ec).parent_path();
    // Five levels at most, starting beside the executable; the root is its own parent, so the
    // count is what ends the walk there.
    for (int i = 0; i < 5 && !dir.empty(); ++i, dir = dir.parent_path())
        candidates.push_back(dir / "content");
    candidates.emplace_back("content");
    for (const auto& c : candidates)
        if (fs::exists(c / "AINames.csv", ec)) return c.string();
    return {};
}

void LoadScoreRules(const std::string& contentDir, ScoreRules& rules) {
    const fs::path path = fs::path(contentDir) / "economy" / "tournament.json";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream ss;
    ss << in.rdbuf();
    const auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    // Range arrays: a draw is from the first element up to, not including, the last.
    auto rangeMax = [&](const char* key) -> int64_t {
        // A failed parse leaves a value that is no object, so it ends here too, and the later
        // checks on j can rely on an object.
        if (!j.is_object() || !j.contains(key) || !j[key].is_array() || j[key].empty() ||
            !j[key].front().is_number_integer() || !j[key].back().is_number_integer())
            throw std::runtime_error(path.string() + ": " + key + " must be an integer range array");
        const int64_t first = j[key].front().get<int64_t>(), last = j[key].back().get<int64_t>();
        // [10, 20] gives 19; [5] or [5, 5] gives 5.
        return first == last ? first : last - 1;
    };
    rules.tournamentScoreMax = std::max(rangeMax("tournamentWinScores"), rangeMax("tournamentLossScores"));
    if (!j.contains("shortestTournamentSeconds") || !j["shortestTournamentSeconds"].is_number() ||
        j["shortestTournamentSeconds"].get<double>() <= 0)
        throw std::runtime_error(path.string() + ": shortestTournamentSeconds must be a positive number");
    rules.shortestTournamentSeconds = j["shortestTournamentSeconds"].get<double>();
}

std::vector<std::string> LoadOpponentNames(const std::string& contentDir) {
    std::ifstream in(fs::path(contentDir) / "AINames.csv");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        std::string name;
        for (char c : line)
            if (c != '"' && c != '\r') name += c;
        while (!name.empty() && (name.back() == ' ' || name.back() == ',')) name.pop_back();
        if (!name.empty() && name.size() <= 64) names.push_back(name);
    }
    return names;
}

std::string LoadOrCreateKey(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    // O_EXCL lets one process create the file; the others fall through and read it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const std::string hex = RandomHex(32);
        const bool ok =
            ::write(fd, hex.data(), hex.size()) == static_cast<ssize_t>(hex.size()) && ::fsync(fd) == 0;
        ::close(fd);
        // A partial key must not stay, or the next start would find the file and read it.
        if (!ok) {
            ::unlink(path.c_str());
            throw std::runtime_error("cannot write the key file " + path);
        }
        LogInfo("made a new key file " + path);
        return hex;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077)) {
        LogWarning("the key file " + path + " was readable by others; mode set to 0600");
        ::chmod(path.c_str(), 0600);
    }
    std::ifstream in(path);
    std::string key;
    std::getline(in, key);
    // An unreadable file leaves the key empty and is refused here too.
    if (key.size() < 32) throw std::runtime_error("the key file " + path + " is damaged");
    return key;
}

}  // namespace srv
