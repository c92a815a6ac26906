#pragma once
// Push messaging and the return reminder: registers with the push service (the game only logs
// what arrives), starts local notifications, and every time the game goes to the background
// schedules one reminder for a day later (id 1, so a new one replaces the one pending).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/online/PushClient.h"

namespace game {

class CloudMessageInitializer : public eng::Component {
public:
    static constexpr double kReminderDelaySeconds = 86400.0;
    static constexpr int kReminderId = 1;
    static constexpr const char* kReminderTitle = "The Velmos are Waiting!";
    static constexpr const char* kReminderText = "Unlock exciting Velmo costumes now!";

    std::string notificationProfile = "velmo_reminder";  // the reminder's look (a setting)
    std::string notificationsPath;  // the schedule's file ("" keeps it in memory)

    void Initialize();
    void OnTokenReceived(const std::string& sender, const std::string& token);
    void OnMessageReceived(const std::string& sender, const plat::PushMessage& message);
    void OnApplicationPause(bool pause) override;

private:
    eng::Subscription tokenSub_, messageSub_;
};

}  // namespace game
