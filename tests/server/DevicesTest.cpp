// Push messaging (device registration, operator sends, the device reads its queue) and the
// analytics ingest of the game's queued batches.
#include "tests/server/ServerTestSupport.h"

namespace srvtest {
namespace {

// Exercises push messaging and analytics ingest over HTTP, once per storage backend. A test
// registers devices, reads the operator key from the server's data folder, and passes a device
// token or that key as the bearer token of later calls. Inbox and Ingest take the token apart from
// the device, so one device's path can be called with another's credentials. Time stands still
// unless a test calls Advance, which is how day boundaries are crossed.
class DevicesTest : public ServerTest {
protected:
    struct Dev {
        std::string id, token;
    };
    Dev Register() {
        Reply r = Call("POST", "/push/v1/devices", R"({"platform": "android"})");
        EXPECT_EQ(r.status, 201);
        return {r.body.value("deviceId", ""), r.body.value("deviceToken", "")};
    }
    // Takes the first line of admin.key in the folder StartServer hands to the server as dataDir.
    // A file that cannot be opened gives an empty string, and Call then sends no Authorization
    // header.
    std::string AdminKey() {
        std::ifstream in(data_.path / "admin.key");
        std::string k;
        std::getline(in, k);
        return k;
    }
    Reply Send(const std::string& deviceId, const std::string& title, const std::string& key) {
        return Call("POST", "/push/v1/messages",
                    json{{"deviceId", deviceId},
                         {"from", "partyserver"},
                         {"title", title},
                         {"body", "b"},
                         {"data", {{"kind", "weekly"}}}}
                        .dump(),
                    key);
    }
    Reply Inbox(const Dev& d, const std::string& token) {
        return Call("GET", "/push/v1/devices/" + d.id + "/messages", "", token);
    }
    static std::string Batch(int n, int events, const std::string& extra = "") {
        json ev = json::array();
        for (int i = 0; i < events; ++i)
            ev.push_back({{"name", "CashCollected"},
                          {"params", {{{"name", "CashCollected"}, {"type", "integer"}, {"value", 40}}}}});
        json b = {{"batch", n}, {"ts", 1'800'000'000}, {"events", ev}};
        std::string s = b.dump();
        // dump() ends in the closing brace, so inserting one character before the end puts the raw
        // JSON of `extra` inside the object, as its last field.
        if (!extra.empty()) s.insert(s.size() - 1, "," + extra);
        return s;
    }
    Reply Ingest(const Dev& d, const std::string& body, const std::string& token) {
        return Call("POST", "/analytics/v1/devices/" + d.id + "/batches", body, token);
    }
};

TEST_P(DevicesTest, PushQueueDeliversInOrderToItsDeviceOnly) {
    const Dev a = Register(), b = Register();
    const std::string key = AdminKey();
    ASSERT_EQ(Send(a.id, "first", key).status, 202);
    ASSERT_EQ(Send(a.id, "second", key).status, 202);

    // A valid token of another device gets 403, an unknown or absent one 401. These reads come
    // before the good one, so finding both messages below also shows that a refused read takes
    // nothing off the queue.
    EXPECT_EQ(Inbox(a, b.token).status, 403) << "another device's token";
    EXPECT_EQ(Inbox(a, "ffff").status, 401);
    EXPECT_EQ(Inbox(a, "").status, 401);

    Reply got = Inbox(a, a.token);
    ASSERT_EQ(got.status, 200);
    ASSERT_EQ(got.body["messages"].size(), 2u);
    EXPECT_EQ(got.body["messages"][0]["title"], "first");
    EXPECT_EQ(got.body["messages"][1]["title"], "second");
    EXPECT_EQ(got.body["messages"][0]["from"], "partyserver");
    EXPECT_EQ(got.body["messages"][0]["data"], (json{{"kind", "weekly"}}));
    EXPECT_TRUE(Inbox(a, a.token).body["messages"].empty()) << "delivered once";
    EXPECT_TRUE(Inbox(b, b.token).body["messages"].empty());

    // Sending needs the operator key, a known device and a clean body.
    EXPECT_EQ(Send(a.id, "x", a.token).status, 401);
    EXPECT_EQ(Send("dnobody", "x", key).status, 404);
    EXPECT_EQ(
        Call("POST", "/push/v1/messages", R"({"deviceId": "d1", "from": "x", "urgent": true})", key).status,
        400);
    EXPECT_EQ(Call("POST", "/push/v1/devices", R"({"platform": "fridge"})").status, 400);
    EXPECT_EQ(Call("POST", "/push/v1/devices", R"({"platform": "ios", "model": "x"})").status, 400);
}

TEST_P(DevicesTest, PushQueueIsBounded) {
    srv::ServerConfig small;
    small.pushMaxPending = 3;
    StartServer(small);
    const Dev a = Register();
    const std::string key = AdminKey();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Send(a.id, "m", key).status, 202);
    // The fourth message is refused, not swapped for an older one: the read below still returns
    // three. That read empties the queue, so the next send is accepted again.
    EXPECT_EQ(Send(a.id, "m", key).status, 429);
    EXPECT_EQ(Inbox(a, a.token).body["messages"].size(), 3u);
    EXPECT_EQ(Send(a.id, "m", key).status, 202);
}

TEST_P(DevicesTest, IngestStoresBatchesPerDayOnceAndRefusesBadOnes) {
    const Dev a = Register(), b = Register();
    EXPECT_EQ(Ingest(a, Batch(1, 20), a.token).status, 201);
    // A batch is recognised by its number within one device: a repeat gets 200 instead of 201,
    // while number 1 from device b is new.
    Reply dup = Ingest(a, Batch(1, 20), a.token);
    EXPECT_EQ(dup.status, 200);
    EXPECT_EQ(dup.body["duplicate"], true);
    EXPECT_EQ(Ingest(b, Batch(1, 3), b.token).status, 201);

    struct Case {
        const char* what;
        std::string body;
        std::string token;
        int status;
    };
    // The refused batches use number 2 and must leave no trace in the day's totals below. The last
    // body is 20000 spaces, which is not JSON either, yet 413 is expected: size is judged before
    // the text is parsed.
    const std::vector<Case> cases = {
        {"wrong device", Batch(2, 1), b.token, 403},
        {"no token", Batch(2, 1), "", 401},
        {"oversized batch", Batch(2, 101), a.token, 413},
        {"empty batch", Batch(2, 0), a.token, 400},
        {"unknown field", Batch(2, 1, R"("device": "x")"), a.token, 400},
        {"unknown event field",
         R"({"batch": 2, "ts": 5, "events": [{"name": "A", "params": [], "when": 1}]})", a.token, 400},
        {"value of the wrong type",
         R"({"batch": 2, "ts": 5, "events": [{"name": "A", "params": [{"name": "p", "type": "integer", "value": "1"}]}]})",
         a.token, 400},
        {"bad event name", R"({"batch": 2, "ts": 5, "events": [{"name": "a b", "params": []}]})", a.token,
         400},
        {"not JSON", "{\"batch\": ", a.token, 400},
        {"huge body", std::string(20000, ' '), a.token, 413},
    };
    for (const auto& c : cases) EXPECT_EQ(Ingest(a, c.body, c.token).status, c.status) << c.what;

    // Whole days since the epoch: 1'800'000'000'000 / 86'400'000 gives 20833, eight hours into
    // that day.
    const int64_t day = now_ / 86'400'000;
    Reply sum = Call("GET", "/analytics/v1/days/" + std::to_string(day), "", AdminKey());
    ASSERT_EQ(sum.status, 200);
    // 20 events from a and 3 from b make 23 in two batches; neither the repeat nor a refused batch
    // is counted.
    EXPECT_EQ(sum.body, (json{{"day", day}, {"batches", 2}, {"events", 23}, {"devices", 2}}));
    EXPECT_EQ(Call("GET", "/analytics/v1/days/" + std::to_string(day), "", a.token).status, 401);
    // The next day starts an empty page.
    Advance(86'400'000);
    EXPECT_EQ(Call("GET", "/analytics/v1/days/" + std::to_string(day + 1), "", AdminKey()).body["batches"],
              0);
}

TEST_P(DevicesTest, IngestHasADailyAllowancePerDevice) {
    srv::ServerConfig small;
    small.ingest.eventsPerDeviceDay = 50;
    StartServer(small);
    const Dev a = Register(), b = Register();
    EXPECT_EQ(Ingest(a, Batch(1, 30), a.token).status, 201);
    // 30 + 30 would pass the limit of 50, so the whole batch is refused and spends nothing. The 20
    // events of the next batch then reach exactly 50, which is still allowed.
    EXPECT_EQ(Ingest(a, Batch(2, 30), a.token).status, 429);
    EXPECT_EQ(Ingest(a, Batch(3, 20), a.token).status, 201);
    EXPECT_EQ(Ingest(b, Batch(1, 30), b.token).status, 201) << "the allowance is per device";
    Advance(86'400'000);
    // Number 2 was refused earlier, so it is not a duplicate now. Batch writes the same ts each
    // time, so the new allowance follows the server's clock and not the time in the batch.
    EXPECT_EQ(Ingest(a, Batch(2, 30), a.token).status, 201) << "and per day";
}

INSTANTIATE_TEST_SUITE_P(Backends, DevicesTest, ::testing::Values("sqlite", "postgres"), BackendName);

}  // namespace
}  // namespace srvtest
