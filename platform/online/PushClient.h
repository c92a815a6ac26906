#pragma once
// Push messaging: the device registers once (remembered) and then collects its messages every
// so often; both moments reach the game as events on the main thread.
#include <string>

#include "engine/core/Event.h"
#include "platform/online/HttpTransport.h"
#include "platform/online/KitStore.h"

namespace plat {

struct PushMessage {
    std::string messageId, from, title, body;
};

class PushClient {
public:
    static constexpr int kPollMs = 30000;

    PushClient(HttpTransport& transport, KitStore& store, KitState& state)
        : transport_(transport), store_(store), state_(state) {}

    // (sender, registration token); (sender, message).
    eng::Event<std::string, std::string> TokenReceived;
    eng::Event<std::string, PushMessage> MessageReceived;

    // Registers when needed, then polls until the kit ends. Idempotent.
    void Start(const std::string& platform);

private:
    void Poll(int delayMs);

    HttpTransport& transport_;
    KitStore& store_;
    KitState& state_;
    bool started_ = false;
};

}  // namespace plat
