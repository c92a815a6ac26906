// The sign-in client reading the token service's answers: a token's lifetime, whatever number the
// answer gives, becomes an expiry within a day (an unchecked one overflowed the clock).
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>

#include "platform/online/KitStore.h"
#include "platform/online/SignInClient.h"

namespace {

class ScriptedTransport : public plat::HttpTransport {
public:
    std::deque<std::pair<plat::HttpRequest, Completion>> queued;
    void Send(plat::HttpRequest request, Completion done) override { queued.emplace_back(std::move(request), std::move(done)); }
    void Answer(int status, const std::string& body) {
        ASSERT_FALSE(queued.empty());
        auto [request, done] = std::move(queued.front());
        queued.pop_front();
        done(plat::HttpResponse{status, body});
    }
};

TEST(SignInClient, ATokensLifetimeFromTheAnswerIsHeldWithinADay) {
    using std::chrono::seconds;
    using std::chrono::steady_clock;
    const struct {
        const char* expiresIn;
        seconds least, most;  // the expiry's distance from now
    } cases[] = {
        {"3600", seconds(3540 - 5), seconds(3540 + 5)},
        {"9223372036854775807", seconds(24 * 3600 - 65), seconds(24 * 3600)},
        {"-9223372036854775808", seconds(0), seconds(1)},
        {"-5", seconds(0), seconds(1)},
        {"\"soon\"", seconds(3540 - 5), seconds(3540 + 5)},  // not a number: the usual hour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expiresIn);
        ScriptedTransport transport;
        plat::KitStore store("");
        plat::KitState state;
        plat::SignInClient client(transport, store, state);
        bool signedIn = false;
        client.SignInWithGameServicesCode("code", [&](bool ok, std::string) { signedIn = ok; });
        const auto before = steady_clock::now();
        transport.Answer(200, std::string(R"({"idToken":"id","userId":"u","refreshToken":"r","expiresIn":)") + c.expiresIn + "}");
        ASSERT_TRUE(signedIn);
        EXPECT_GE(client.idTokenExpiry(), before + c.least);
        EXPECT_LE(client.idTokenExpiry(), steady_clock::now() + c.most);
    }
}

}  // namespace
