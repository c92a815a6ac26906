// Device accounts, one-time server codes, sign-in tokens, refresh and sign-out.
#include <sys/stat.h>

#include "server/Tokens.h"
#include "tests/server/ServerTestSupport.h"

namespace srvtest {
namespace {

// Each TEST_P below runs once for every backend named at the end of the file.
class AuthTest : public ServerTest {};

TEST_P(AuthTest, DeviceAccountCodeExchangeRefreshAndSignOut) {
    const Account a = SignIn("Ann");
    EXPECT_EQ(a.displayName, "Ann");
    EXPECT_FALSE(a.userId.empty());

    Reply me = Call("GET", "/auth/v1/user", "", a.idToken);
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.body["userId"], a.userId);
    EXPECT_EQ(me.body["playerId"], a.playerId);

    // The device signs in again with its key and gets the same user for a new code.
    Reply again =
        Call("POST", "/games/v1/sessions", json{{"playerId", a.playerId}, {"deviceKey", a.deviceKey}}.dump());
    ASSERT_EQ(again.status, 200);
    Reply code = Call("POST", "/games/v1/serverAuthCode", "", again.body["playerToken"]);
    // The code comes from the second session, so a matching user id shows that the account is tied
    // to the player and not to one sign-in.
    Reply tok = Call("POST", "/auth/v1/token",
                     json{{"grantType", "gameServicesCode"}, {"code", code.body["serverAuthCode"]}}.dump());
    ASSERT_EQ(tok.status, 200);
    EXPECT_EQ(tok.body["userId"], a.userId);

    // Wrong device key, unknown player.
    EXPECT_EQ(Call("POST", "/games/v1/sessions", json{{"playerId", a.playerId}, {"deviceKey", "abc"}}.dump())
                  .status,
              401);
    EXPECT_EQ(
        Call("POST", "/games/v1/sessions", json{{"playerId", "pnobody"}, {"deviceKey", a.deviceKey}}.dump())
            .status,
        401);

    // Refresh gives a working token; sign-out ends the session for both tokens.
    Reply ref = Call("POST", "/auth/v1/token",
                     json{{"grantType", "refreshToken"}, {"refreshToken", a.refreshToken}}.dump());
    ASSERT_EQ(ref.status, 200);
    const std::string fresh = ref.body["idToken"];
    EXPECT_EQ(Call("GET", "/auth/v1/user", "", fresh).status, 200);
    // Signing out with the refreshed token ends the whole session: the older id token and the
    // newest refresh token are refused afterwards too.
    EXPECT_EQ(Call("POST", "/auth/v1/signOut", "", fresh).status, 204);
    EXPECT_EQ(Call("GET", "/auth/v1/user", "", fresh).status, 401);
    EXPECT_EQ(Call("GET", "/auth/v1/user", "", a.idToken).status, 401);
    EXPECT_EQ(Call("POST", "/auth/v1/token",
                   json{{"grantType", "refreshToken"}, {"refreshToken", ref.body["refreshToken"]}}.dump())
                  .status,
              401);
}

// Each row: how a credential was spoiled, and what the server must answer.
TEST_P(AuthTest, ForgedExpiredAndReplayedCredentialsAreRefused) {
    const Account a = SignIn("Ann");
    const std::string docPath = "/db/v1/Leaderboards/" + a.userId;
    // Changes one character in the middle. Choosing B when it is already A guarantees that the
    // token really differs.
    auto tamper = [](std::string t) {
        t[t.size() / 2] = t[t.size() / 2] == 'A' ? 'B' : 'A';
        return t;
    };
    const srv::TokenSigner otherKey("another key entirely, 32 bytes!");
    // Names the right user and has an hour left, so the signature is the one thing wrong with it.
    // The test clock counts milliseconds and the token seconds, hence the division.
    const std::string foreign = otherKey.Sign({"u", a.userId, "s", (now_ / 1000) + 3600});

    struct Case {
        const char* what;
        std::function<Reply()> call;
        int status;
    };
    // The calls are stored and run in the loop below, while the clock has not moved, so no row can
    // fail merely because a token expired. An unknown code answers 400, as a bad request; bad
    // tokens, refresh tokens included, answer 401.
    std::vector<Case> cases = {
        {"no token", [&] { return Call("GET", docPath); }, 401},
        {"garbage token", [&] { return Call("GET", docPath, "", "hello"); }, 401},
        {"tampered id token", [&] { return Call("GET", docPath, "", tamper(a.idToken)); }, 401},
        {"token signed with another key", [&] { return Call("GET", docPath, "", foreign); }, 401},
        {"player token where a user token is due", [&] { return Call("GET", docPath, "", a.playerToken); },
         401},
        {"user token where a player token is due",
         [&] { return Call("POST", "/games/v1/serverAuthCode", "", a.idToken); }, 401},
        {"unknown code",
         [&] {
             return Call("POST", "/auth/v1/token",
                         json{{"grantType", "gameServicesCode"}, {"code", "abcdef"}}.dump());
         },
         400},
        {"unknown refresh token",
         [&] {
             return Call("POST", "/auth/v1/token",
                         json{{"grantType", "refreshToken"}, {"refreshToken", "abcdef"}}.dump());
         },
         401},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call().status, c.status) << c.what;

    // A code works once.
    Reply code = Call("POST", "/games/v1/serverAuthCode", "", a.playerToken);
    // Built once and sent twice, so the two requests are identical and just the code's earlier use
    // can explain the second answer.
    const std::string grant =
        json{{"grantType", "gameServicesCode"}, {"code", code.body["serverAuthCode"]}}.dump();
    EXPECT_EQ(Call("POST", "/auth/v1/token", grant).status, 200);
    EXPECT_EQ(Call("POST", "/auth/v1/token", grant).status, 400) << "replayed code";

    // A code older than its lifetime is refused (and spent).
    Reply late = Call("POST", "/games/v1/serverAuthCode", "", a.playerToken);
    // Advance takes milliseconds. One second past the lifetime puts the code clearly over the
    // limit.
    Advance((server_->config().authCodeSeconds + 1) * 1000);
    EXPECT_EQ(Call("POST", "/auth/v1/token",
                   json{{"grantType", "gameServicesCode"}, {"code", late.body["serverAuthCode"]}}.dump())
                  .status,
              400)
        << "expired code";

    // Tokens past their lifetime.
    Advance(server_->config().idTokenSeconds * 1000);
    Reply expired = Call("GET", docPath, "", a.idToken);
    EXPECT_EQ(expired.status, 401);
    // The separate error code tells a client that the token was good once, so a refresh is worth
    // trying.
    EXPECT_EQ(expired.body["error"]["code"], "token_expired");
    EXPECT_EQ(Call("POST", "/games/v1/serverAuthCode", "", a.playerToken).status, 401)
        << "expired player token";

    // A refresh token used a second time after rotation ends the session it came from.
    Reply r1 = Call("POST", "/auth/v1/token",
                    json{{"grantType", "refreshToken"}, {"refreshToken", a.refreshToken}}.dump());
    // The refresh token outlives the id token: it still works here, after the id token has
    // expired.
    ASSERT_EQ(r1.status, 200);
    EXPECT_EQ(Call("POST", "/auth/v1/token",
                   json{{"grantType", "refreshToken"}, {"refreshToken", a.refreshToken}}.dump())
                  .status,
              401)
        << "replayed refresh token";
    // This id token was issued a moment ago and has not expired. It is refused because replaying
    // the old refresh token ended the session behind it.
    EXPECT_EQ(Call("GET", "/auth/v1/user", "", r1.body["idToken"]).status, 401)
        << "session ended by the replay";
}

TEST_P(AuthTest, TokenKeyIsPrivateAndOutlivesARestart) {
    const Account a = SignIn("Ann");
    struct stat st {};
    ASSERT_EQ(stat((data_.path / "token.key").c_str(), &st), 0);
    // The mask strips the file type bits from st_mode, leaving the permissions: read and write for
    // the owner, nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The token from before the restart is accepted just if the new server reads the same key back
    // from the data directory; a newly made key would refuse it.
    StartServer(srv::ServerConfig{});
    EXPECT_EQ(Call("GET", "/auth/v1/user", "", a.idToken).status, 200);
}

TEST_P(AuthTest, AnswersCorsPreflight) {
    Reply pre = Call("OPTIONS", "/db/v1/Leaderboards/x");
    EXPECT_EQ(pre.status, 204);
    auto r = client_->Get("/healthz");
    // Stops the test when no reply came, since r is dereferenced below.
    ASSERT_TRUE(r);
    // Browsers check this header on the actual reply as well as on the preflight, so an ordinary
    // GET has to carry it too.
    EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_NE(r->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Backends, AuthTest, ::testing::Values("sqlite", "postgres"), BackendName);

}  // namespace
}  // namespace srvtest
