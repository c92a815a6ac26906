#pragma once
// Local notifications: a schedule of reminders by id (a new one replaces a pending one with the
// same id), kept in a file in the data folder so it outlives the run, and handed to the desktop's
// notification service when one runs and a reminder falls due.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

struct ScheduledNotification {
    int id = 0;
    int64_t dueUnixSeconds = 0;
    std::string title, text, data, profile;
    int badge = -1;  // -1: the badge is left as it is
};

class LocalNotifications {
public:
    // The wall clock in unix seconds (tests inject one).
    using Clock = std::function<int64_t()>;

    // path "": the schedule lives in memory only.
    static void Initialize(std::string path, Clock clock = {});
    static bool initialized();
    // Forgets the setup (tests).
    static void Shutdown();

    static void Schedule(double delaySeconds, const std::string& title, const std::string& text, int id,
                         const std::string& data, const std::string& profile, int badge);
    static std::vector<ScheduledNotification> Pending();
    // Shows what has fallen due through the desktop's notification service (when one runs) and
    // removes it from the schedule; returns how many fell due.
    static int DeliverDue();
};

}  // namespace plat
