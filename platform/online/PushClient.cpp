/*
 * Gets the device a push registration, remembered or new, and then collects its messages in an
 * endless chain of polls. Start announces the token and begins the chain; each answer raises the
 * message events and queues the next poll, so one poll at a time is under way.
 */
#include "platform/online/PushClient.h"

#include <nlohmann/json.hpp>

namespace plat {

using nlohmann::json;

namespace {
std::string Text(const json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

void PushClient::Start(const std::string& platform) {
    // A second call would otherwise start a second chain of polls beside the first.
    if (started_) return;
    started_ = true;
    if (!state_.pushDeviceId.empty() && !state_.pushDeviceToken.empty()) {
        TokenReceived.Invoke("push", state_.pushDeviceToken);
        Poll(0);
        return;
    }
    transport_.Send(HttpRequest{"POST", "/push/v1/devices", json{{"platform", platform}}.dump()},
                    [this](const HttpResponse& r) {
                        const json j = json::parse(r.body, nullptr, false);
                        if (r.status != 201 || Text(j, "deviceId").empty()) return;  // not observed
                        state_.pushDeviceId = Text(j, "deviceId");
                        state_.pushDeviceToken = Text(j, "deviceToken");
                        // Saved before the events go out, so the next run finds both values and
                        // skips registering.
                        store_.Save(state_);
                        TokenReceived.Invoke("push", state_.pushDeviceToken);
                        Poll(0);
                    });
}

void PushClient::Poll(int delayMs) {
    HttpRequest rq{"GET", "/push/v1/devices/" + state_.pushDeviceId + "/messages", "", state_.pushDeviceToken};
    rq.delayMs = delayMs;
    transport_.Send(rq, [this](const HttpResponse& r) {
        const json j = json::parse(r.body, nullptr, false);
        if (r.ok() && j.is_object() && j.contains("messages") && j["messages"].is_array())
            for (const json& m : j["messages"])
                MessageReceived.Invoke(Text(m, "from"), PushMessage{Text(m, "messageId"), Text(m, "from"), Text(m, "title"), Text(m, "body")});
        // Reached after failed answers too, so an outage doesn't end the chain. The 30 seconds
        // count from this answer, not from the previous request.
        Poll(kPollMs);
    });
}

}  // namespace plat
