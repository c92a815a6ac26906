/*
 * Connects the game to push messages and to a local reminder. Initialize registers the two push
 * handlers, starts the push client and then sets up local notifications, which also works without
 * an online kit. Later, each move to the background schedules the reminder, provided that setup
 * succeeded.
 */
#include "game/online/CloudMessageInitializer.h"

#include "engine/core/Log.h"
#include "platform/online/LocalNotifications.h"
#include "platform/online/OnlineKit.h"

namespace game {

void CloudMessageInitializer::Initialize() {
    eng::Log::Info("Initializing push messaging");
    if (plat::OnlineKit* kit = plat::OnlineKit::Default()) {
        // Both handlers are in place before Start, so a token or message that arrives at once is
        // not missed.
        tokenSub_ = kit->push().TokenReceived.Subscribe([this](std::string sender, std::string token) { OnTokenReceived(sender, token); });
        messageSub_ = kit->push().MessageReceived.Subscribe([this](std::string sender, plat::PushMessage m) { OnMessageReceived(sender, m); });
        kit->push().Start("desktop");
    }
    // Received notifications are not handled by the game; ids start at 0 and are not incremented.
    plat::LocalNotifications::Initialize(notificationsPath);
    plat::LocalNotifications::DeliverDue();
}

void CloudMessageInitializer::OnTokenReceived(const std::string&, const std::string&) {
    // The token's text is kept out of the log.
    eng::Log::Info("Received Registration Token: (a token arrived)");
}

void CloudMessageInitializer::OnMessageReceived(const std::string&, const plat::PushMessage& message) {
    eng::Log::Info("Received a new message from: {}", message.from);
}

void CloudMessageInitializer::OnApplicationPause(bool pause) {
    // A false value means the game has come back to the foreground, which schedules nothing.
    if (!pause) return;
    if (!plat::LocalNotifications::initialized()) {
        eng::Log::Info("Local notifications failed to initialise: no reminder");
        return;
    }
    eng::Log::Info("Local notifications initialised: scheduling the reminder");
    plat::LocalNotifications::Schedule(kReminderDelaySeconds, kReminderTitle, kReminderText, kReminderId, "",
                                       notificationProfile, -1);
}

}  // namespace game
