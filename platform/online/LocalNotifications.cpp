/*
 * Keeps a list of reminders in a JSON file, or in memory when the path is empty, and shows those
 * whose time has come. Schedule, Pending and DeliverDue each load the whole list through Read, and
 * changes go back whole through Write, so no second copy of the file can fall out of step.
 * Initialize has to come first; until then scheduling does nothing and the pending list is empty.
 * No timer runs here: a reminder is shown only by a DeliverDue call made at or after its due time.
 */
#include "platform/online/LocalNotifications.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace plat {

namespace {

struct Setup {
    bool initialized = false;
    std::string path;
    LocalNotifications::Clock clock;
    std::vector<ScheduledNotification> memory;
};
// Built on first use, so it is ready whatever the order in which other static objects start.
Setup& setup() {
    static Setup s;
    return s;
}

// The default is the system clock, not a steady one, because due times are stored and must mean
// the same in a later run.
int64_t Now() {
    auto& s = setup();
    if (s.clock) return s.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::vector<ScheduledNotification> Read() {
    auto& s = setup();
    if (s.path.empty()) return s.memory;
    std::ifstream in(s.path);
    std::vector<ScheduledNotification> out;
    if (!in) return out;
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    // Anything but an array counts as an empty schedule; inside an array, only the entries that
    // are not objects are passed over.
    if (!j.is_array()) return out;
    for (const auto& e : j) {
        if (!e.is_object()) continue;
        ScheduledNotification n;
        n.id = e.value("id", 0);
        n.dueUnixSeconds = e.value("due", int64_t{0});
        n.title = e.value("title", std::string());
        n.text = e.value("text", std::string());
        n.data = e.value("data", std::string());
        n.profile = e.value("profile", std::string());
        n.badge = e.value("badge", -1);
        out.push_back(std::move(n));
    }
    return out;
}

void Write(const std::vector<ScheduledNotification>& list) {
    auto& s = setup();
    if (s.path.empty()) {
        s.memory = list;
        return;
    }
    nlohmann::json j = nlohmann::json::array();
    for (const auto& n : list)
        j.push_back({{"id", n.id}, {"due", n.dueUnixSeconds}, {"title", n.title}, {"text", n.text},
                     {"data", n.data}, {"profile", n.profile}, {"badge", n.badge}});
    const std::string tmp = s.path + ".tmp";
    {
        // The inner block ends the stream's life, closing the file before the rename below moves
        // it over the schedule.
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump();
        if (!out) {
            eng::Log::Warning("Notifications: cannot write {}", tmp);
            return;
        }
    }
    if (std::rename(tmp.c_str(), s.path.c_str()) != 0) eng::Log::Warning("Notifications: cannot write {}", s.path);
}

// The desktop's notification service, when a session bus runs: notify-send with plain arguments
// (no shell, so a title can never become a command).
void Show(const ScheduledNotification& n) {
#ifdef __EMSCRIPTEN__
    eng::Log::Info("Notifications: \"{}\" fell due", n.title);
#else
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        eng::Log::Info("Notifications: \"{}\" fell due (no desktop notification service)", n.title);
        return;
    }
    // The argument array needs writable characters, hence the copies. The "--" ends the options,
    // so a title such as "-5 lives" is taken as text.
    std::string title = n.title, text = n.text;
    char arg0[] = "notify-send", dash[] = "--";
    char* argv[] = {arg0, dash, title.data(), text.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv, environ) != 0) {
        eng::Log::Info("Notifications: \"{}\" fell due (notify-send is not installed)", n.title);
        return;
    }
    int status = 0;
    // Collects the finished child so it doesn't linger as a zombie; the caller is held until
    // notify-send exits.
    waitpid(pid, &status, 0);
#endif
}

}  // namespace

void LocalNotifications::Initialize(std::string path, Clock clock) {
    auto& s = setup();
    s.path = std::move(path);
    s.clock = std::move(clock);
    s.memory.clear();
    s.initialized = true;
}

bool LocalNotifications::initialized() { return setup().initialized; }

void LocalNotifications::Shutdown() { setup() = Setup{}; }

void LocalNotifications::Schedule(double delaySeconds, const std::string& title, const std::string& text, int id,
                                  const std::string& data, const std::string& profile, int badge) {
    if (!initialized()) return;
    auto list = Read();
    // Dropping the pending entry with this id first is what makes a new reminder replace the old
    // one.
    std::erase_if(list, [id](const ScheduledNotification& n) { return n.id == id; });
    // The cast cuts off fractions: a delay of 90.7 at time 1000 falls due at 1090.
    list.push_back({id, Now() + static_cast<int64_t>(delaySeconds), title, text, data, profile, badge});
    Write(list);
}

std::vector<ScheduledNotification> LocalNotifications::Pending() { return initialized() ? Read() : std::vector<ScheduledNotification>{}; }

int LocalNotifications::DeliverDue() {
    if (!initialized()) return 0;
    auto list = Read();
    const int64_t now = Now();
    int due = 0;
    std::vector<ScheduledNotification> keep;
    for (auto& n : list) {
        // A reminder due exactly now counts as due. It leaves the schedule even where Show could
        // only log it.
        if (n.dueUnixSeconds <= now) {
            Show(n);
            ++due;
        } else {
            keep.push_back(std::move(n));
        }
    }
    // With nothing due the list is unchanged, so the file isn't rewritten.
    if (due > 0) Write(keep);
    return due;
}

}  // namespace plat
