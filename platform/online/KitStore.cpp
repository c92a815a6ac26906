/*
 * Turns the remembered accounts into one JSON object on disk and back. Loading falls back to an
 * empty state whenever the file can't be used, so a first run and a damaged file continue the same
 * way. Saving writes the whole state to a temporary file beside the real one and renames it into
 * place.
 */
#include "platform/online/KitStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace plat {

namespace {
// A missing key or a value that is not a string reads as "", so one bad field doesn't cost the
// others.
std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

KitState KitStore::Load() const {
    KitState s;
    if (path_.empty()) return s;
    std::ifstream in(path_);
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off: broken text gives a discarded value, which then fails the
    // object test below.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) {
        eng::Log::Warning("Online: {} is unreadable; starting without a remembered account", path_);
        return s;
    }
    s.playerId = Text(j, "playerId");
    s.deviceKey = Text(j, "deviceKey");
    s.userId = Text(j, "userId");
    s.refreshToken = Text(j, "refreshToken");
    s.pushDeviceId = Text(j, "pushDeviceId");
    s.pushDeviceToken = Text(j, "pushDeviceToken");
    return s;
}

void KitStore::Save(const KitState& s) const {
    if (path_.empty()) return;
    const nlohmann::json j = {{"playerId", s.playerId},         {"deviceKey", s.deviceKey},
                              {"userId", s.userId},             {"refreshToken", s.refreshToken},
                              {"pushDeviceId", s.pushDeviceId}, {"pushDeviceToken", s.pushDeviceToken}};
    const std::string text = j.dump();
    const std::string tmp = path_ + ".tmp";
    // Created owner-only before anything is written into it.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        eng::Log::Warning("Online: cannot write {}", tmp);
        return;
    }
    ::fchmod(fd, 0600);
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    // A short write counts as a failure too; the earlier file then stays as it was and the
    // temporary one goes.
    if (!written || ::rename(tmp.c_str(), path_.c_str()) != 0) {
        eng::Log::Warning("Online: cannot write {}", path_);
        ::unlink(tmp.c_str());
    }
}

}  // namespace plat
