// The "Leaderboards" documents: own writes, reads by anyone, the weekly query, refused bodies and
// scores clamped to what could have been earned.
#include "tests/server/ServerTestSupport.h"

namespace srvtest {
namespace {

// Checks the rules for leaderboard documents through real HTTP calls, once per storage backend.
// Accounts come from SignIn, writes go through WriteDoc (PATCH merges, PUT replaces) and results
// are read back from the reply or with ReadDoc. Score gains are limited by elapsed server time,
// and that clock moves only through Advance, so the scores in these tests are chosen to fit the
// credit available at that moment. Tests that need another configuration restart the server before
// they sign anyone in.
class DocumentsTest : public ServerTest {};

// Zero scores spend none of the earning credit, which the clamp tests rely on. Tier 10 is the
// highest value accepted; the refused bodies below include 11.
const json kNewDoc = {{"playerName", "Ann"},
                      {"weeklyTier", 10},
                      {"weeklyScore", 0},
                      {"allTimeScore", 0},
                      {"costumeIDs", {3, 1, 0, 2}}};

TEST_P(DocumentsTest, CreateMergeReadAndCrossUserWrites) {
    const Account ann = SignIn("Ann"), bob = SignIn("Bob");
    EXPECT_EQ(ReadDoc(ann, ann.userId).status, 404);

    Reply made = WriteDoc(ann, kNewDoc, /*replace=*/true);
    ASSERT_EQ(made.status, 200);
    EXPECT_EQ(made.body["fields"], kNewDoc);

    // PATCH changes just the named fields, so name, tier and costume stay. A client may send
    // isWeeklyReset as false; true is refused as a server field.
    Reply merged = WriteDoc(ann, {{"weeklyScore", 120}, {"allTimeScore", 120}, {"isWeeklyReset", false}});
    ASSERT_EQ(merged.status, 200);
    json want = kNewDoc;
    want["weeklyScore"] = 120;
    want["allTimeScore"] = 120;
    want["isWeeklyReset"] = false;
    EXPECT_EQ(merged.body["fields"], want);

    // Bob reads Ann's document but cannot write it, through either verb.
    Reply seen = ReadDoc(bob, ann.userId);
    ASSERT_EQ(seen.status, 200);
    EXPECT_EQ(seen.body["fields"], want);
    for (const char* verb : {"PUT", "PATCH"}) {
        // Bob's token is valid, so the answer is 403 and not 401: he is known, but the document is
        // not his. Call is used directly because WriteDoc can only address the caller's own
        // document.
        Reply r = Call(verb, "/db/v1/Leaderboards/" + ann.userId,
                       json{{"fields", {{"playerName", "Bob"}}}}.dump(), bob.idToken);
        EXPECT_EQ(r.status, 403) << verb;
    }
    EXPECT_EQ(ReadDoc(ann, ann.userId).body["fields"], want);

    // A replace keeps what the weekly close wrote; a stale tier from the client is not taken.
    Reply replaced = WriteDoc(ann, {{"playerName", "Annie"}, {"weeklyTier", 1}, {"weeklyScore", 100}}, true);
    ASSERT_EQ(replaced.status, 200);
    // PUT drops allTimeScore and costumeIDs because the request leaves them out. weeklyTier stays
    // 10 although the client sent 1, and isWeeklyReset survives without being sent.
    EXPECT_EQ(
        replaced.body["fields"],
        (json{{"playerName", "Annie"}, {"weeklyTier", 10}, {"weeklyScore", 100}, {"isWeeklyReset", false}}));
}

TEST_P(DocumentsTest, WeeklyQueryIsOrderedAndLimited) {
    std::vector<Account> players;
    // 37 and 55 share no factor, so (i * 37) % 55 gives each of 0 to 54 once, in scrambled order:
    // i = 1 gives 37, i = 2 gives 19. With no ties, the best 50 are the scores 54 down to 5, and
    // sign-in order cannot pass for score order.
    for (int i = 0; i < 55; ++i) {
        players.push_back(SignIn("P" + std::to_string(i)));
        const std::string name = i == 3 ? "Q\"uote\\é" : "P" + std::to_string(i);
        ASSERT_EQ(
            WriteDoc(players.back(),
                     {{"playerName", name}, {"weeklyScore", (i * 37) % 55}, {"costumeIDs", {i, 2}}}, true)
                .status,
            200);
    }
    Reply top = Call("GET", "/db/v1/Leaderboards?orderBy=weeklyScore&direction=desc&limit=50", "",
                     players[0].idToken);
    ASSERT_EQ(top.status, 200);
    const auto& docs = top.body["documents"];
    ASSERT_EQ(docs.size(), 50u);
    EXPECT_EQ(docs[0]["fields"]["weeklyScore"], 54);
    for (std::size_t i = 1; i < docs.size(); ++i)
        EXPECT_GE(docs[i - 1]["fields"]["weeklyScore"].get<int>(),
                  docs[i]["fields"]["weeklyScore"].get<int>());
    for (const auto& d : docs)  // the board shows each document as a read of it does
        EXPECT_EQ(d["fields"], ReadDoc(players[0], d["id"]).body["fields"]) << d["id"];

    // The query above with limit=50 is the largest one accepted. These try another sort field,
    // ascending order, a limit one too high, a limit that is no number, and no limit at all.
    for (const char* bad :
         {"?orderBy=allTimeScore&direction=desc&limit=50", "?orderBy=weeklyScore&direction=asc&limit=5",
          "?orderBy=weeklyScore&direction=desc&limit=51", "?orderBy=weeklyScore&direction=desc&limit=x",
          "?orderBy=weeklyScore&direction=desc"})
        EXPECT_EQ(Call("GET", std::string("/db/v1/Leaderboards") + bad, "", players[0].idToken).status, 400)
            << bad;
}

// Every refused body leaves the document exactly as it was.
TEST_P(DocumentsTest, BadBodiesAreRefusedAndWriteNothing) {
    const Account ann = SignIn("Ann");
    ASSERT_EQ(WriteDoc(ann, kNewDoc, true).status, 200);
    // Keeps the entire reply and not just its fields, so the comparison at the end would also
    // notice a change in anything else the server reports about the document.
    const json before = ReadDoc(ann, ann.userId).body;

    // Valid JSON with a name far over the length limit. The expected 413 shows that the body size
    // is judged before the field rules, which would give 400.
    const std::string huge = json{{"fields", {{"playerName", std::string(20000, 'a')}}}}.dump();
    struct Case {
        const char* what;
        std::string body;
        int status;
        const char* code;
    };
    // Several cases sit one step outside a limit: tiers 0 and 11, a name of 65 characters, nine
    // costume ids. 18446744073709551615 is the largest unsigned 64-bit value; converted to a
    // signed one it would turn into -1, so it must be refused by range. In the mixed case the good
    // weeklyScore must not be stored either, since the document is compared as a whole afterwards.
    const std::vector<Case> cases = {
        {"not JSON", "{\"fields\": {", 400, "malformed_json"},
        {"not an object", "[1, 2]", 400, "wrong_type"},
        {"no fields", "{}", 400, "missing_field"},
        {"unknown top-level key", R"({"fields": {}, "extra": 1})", 400, "unknown_field"},
        {"unknown field", R"({"fields": {"weeklyScore": 5, "coins": 9}})", 400, "unknown_field"},
        {"score as text", R"({"fields": {"weeklyScore": "5"}})", 400, "wrong_type"},
        {"score as float", R"({"fields": {"weeklyScore": 5.5}})", 400, "wrong_type"},
        {"negative score", R"({"fields": {"allTimeScore": -1}})", 400, "out_of_range"},
        {"score beyond any total", R"({"fields": {"allTimeScore": 18446744073709551615}})", 400,
         "out_of_range"},
        {"tier 0", R"({"fields": {"weeklyTier": 0}})", 400, "out_of_range"},
        {"tier 11", R"({"fields": {"weeklyTier": 11}})", 400, "out_of_range"},
        {"name as number", R"({"fields": {"playerName": 7}})", 400, "wrong_type"},
        {"name too long", json{{"fields", {{"playerName", std::string(65, 'n')}}}}.dump(), 400,
         "out_of_range"},
        {"name with a control character", R"({"fields": {"playerName": "a\u0007b"}})", 400, "out_of_range"},
        {"costume not a list", R"({"fields": {"costumeIDs": 5}})", 400, "wrong_type"},
        {"costume with text", R"({"fields": {"costumeIDs": [1, "2"]}})", 400, "wrong_type"},
        {"costume too long", R"({"fields": {"costumeIDs": [1,2,3,4,5,6,7,8,9]}})", 400, "out_of_range"},
        {"costume id negative", R"({"fields": {"costumeIDs": [1, -2]}})", 400, "out_of_range"},
        {"reset set by a client", R"({"fields": {"isWeeklyReset": true}})", 403, "server_field"},
        {"reset as number", R"({"fields": {"isWeeklyReset": 0}})", 400, "wrong_type"},
        {"last-week field", R"({"fields": {"lastWeekTierPosition": 1}})", 403, "server_field"},
        {"mixed good and bad", R"({"fields": {"weeklyScore": 50, "lastWeekScore": 9}})", 403, "server_field"},
        {"huge body", huge, 413, "body_too_large"},
    };
    for (const auto& c : cases) {
        for (const char* verb : {"PUT", "PATCH"}) {
            Reply r = Call(verb, "/db/v1/Leaderboards/" + ann.userId, c.body, ann.idToken);
            EXPECT_EQ(r.status, c.status) << c.what << " " << verb;
            EXPECT_EQ(r.body["error"]["code"], c.code) << c.what << " " << verb;
        }
    }
    EXPECT_EQ(ReadDoc(ann, ann.userId).body, before);
}

TEST_P(DocumentsTest, ForgedScoreIncreaseIsClampedToWhatCouldBeEarned) {
    const Account ann = SignIn("Ann");
    ASSERT_EQ(WriteDoc(ann, kNewDoc, true).status, 200);
    // A new document may take the offline allowance at once, and no more.
    const int64_t allowance = 120 * 20;
    // Both totals are limited separately: each asks for 1'000'000 and each is cut to 120 * 20 =
    // 2400. The write still succeeds with 200, so a client learns the accepted value from the
    // reply.
    Reply forged = WriteDoc(ann, {{"weeklyScore", 1'000'000}, {"allTimeScore", 1'000'000}});
    ASSERT_EQ(forged.status, 200);
    EXPECT_EQ(forged.body["fields"]["weeklyScore"], allowance);
    EXPECT_EQ(forged.body["fields"]["allTimeScore"], allowance);

    // The credit is spent: an instant second write gains nothing, a minute later two tournaments' worth.
    EXPECT_EQ(WriteDoc(ann, {{"weeklyScore", allowance + 500}}).body["fields"]["weeklyScore"], allowance);
    Advance(60'000);
    // The request is for 2900. One minute earns 240, so 2400 becomes 2640 and the rest is cut off.
    EXPECT_EQ(WriteDoc(ann, {{"weeklyScore", allowance + 500}}).body["fields"]["weeklyScore"],
              allowance + 240);
    // Honest play stays untouched, and lowering a total is the player's own business.
    Advance(30'000);
    // Thirty seconds earn 120, exactly the gain asked for, so 2760 is accepted in full.
    EXPECT_EQ(WriteDoc(ann, {{"weeklyScore", allowance + 240 + 120}}).body["fields"]["weeklyScore"],
              allowance + 360);
    EXPECT_EQ(WriteDoc(ann, {{"weeklyScore", 10}}).body["fields"]["weeklyScore"], 10);
}

TEST_P(DocumentsTest, TimeScaleLetsFastAutoplayThrough) {
    srv::ServerConfig fast;
    fast.rules.timeScale = 50;  // LoadScoreRules keeps it; autoplay runs many times real time
    StartServer(fast);
    const Account ann = SignIn("Ann");
    ASSERT_EQ(WriteDoc(ann, kNewDoc, true).status, 200);
    int64_t total = 0;
    // The scale is what lets this pass. At the normal pace of 120 points per 30 seconds, 40
    // seconds would add 160 to the starting 2400, far below the 4800 points claimed by the end.
    for (int t = 0; t < 40; ++t) {  // 40 won tournaments, one per simulated second
        Advance(1000);
        total += 120;
        EXPECT_EQ(WriteDoc(ann, {{"weeklyScore", total}}).body["fields"]["weeklyScore"], total);
    }
}

TEST_P(DocumentsTest, WeeklyBoardAnswerIsSharedForASecond) {
    srv::ServerConfig cached;
    cached.boardCacheMs = 1000;
    // The flag is needed besides boardCacheMs, because StartServer sets that value to 0 without
    // it.
    StartServer(cached, /*boardCache=*/true);
    const Account ann = SignIn("Ann");
    ASSERT_EQ(WriteDoc(ann, {{"playerName", "Ann"}, {"weeklyScore", 10}}, true).status, 200);
    const std::string query = "/db/v1/Leaderboards?orderBy=weeklyScore&direction=desc&limit=50";
    EXPECT_EQ(Call("GET", query, "", ann.idToken).body["documents"][0]["fields"]["weeklyScore"], 10);
    ASSERT_EQ(WriteDoc(ann, {{"weeklyScore", 130}}).status, 200);
    // The first query filled the shared answer and the clock has not moved since, so the board
    // still shows 10 although 130 is stored. Advancing 1001 ms steps just past the 1000 ms
    // lifetime.
    EXPECT_EQ(Call("GET", query, "", ann.idToken).body["documents"][0]["fields"]["weeklyScore"], 10);
    EXPECT_EQ(ReadDoc(ann, ann.userId).body["fields"]["weeklyScore"], 130)
        << "a document read is never stale";
    Advance(1001);
    EXPECT_EQ(Call("GET", query, "", ann.idToken).body["documents"][0]["fields"]["weeklyScore"], 130);
}

INSTANTIATE_TEST_SUITE_P(Backends, DocumentsTest, ::testing::Values("sqlite", "postgres"), BackendName);

}  // namespace
}  // namespace srvtest
