// The online clients reading the backend's answers: the game-services platform (sessions,
// accounts, scores, players), the sign-in service (tokens, renewals), the document database
// (reads, queries, writes) and push messaging.
// Input: a list of operations, then the answers the backend gives, in the order the requests go
// out ("<status><body>" pieces cut at 0x1E; the status is picked from a table by its byte).
// Beyond not crashing:
//  - every operation's completion runs at most once, and exactly once whenever the backend
//    answered everything it was asked (nobody waits forever on a strange answer);
//  - scores read from a board are those of the answer's well-formed rows, in order;
//  - a document read that succeeds carries the answer's fields, or none.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/game/FuzzCheck.h"
#include "platform/online/OnlineKit.h"

namespace {

using nlohmann::json;

constexpr int kStatuses[] = {0, 200, 201, 204, 400, 401, 404, 409, 429, 500, 503};

// Answers each request with the next answer of the input, later (never inside Send).
class ScriptedTransport : public plat::HttpTransport {
public:
    std::deque<std::pair<plat::HttpRequest, Completion>> queued;
    void Send(plat::HttpRequest request, Completion done) override { queued.emplace_back(std::move(request), std::move(done)); }
};

struct Calls {
    int count = 0;
    void Done() {
        ++count;
        FUZZ_CHECK(count == 1);
    }
};

// The well-formed rows of a board answer, read independently of the client.
std::vector<std::pair<int64_t, int64_t>> BoardRows(const std::string& body) {
    std::vector<std::pair<int64_t, int64_t>> rows;
    const json j = json::parse(body, nullptr, false);
    if (!j.is_object()) return rows;
    auto scores = j.find("scores");
    if (scores == j.end() || !scores->is_array()) return rows;
    for (const json& s : *scores) {
        if (!s.is_object()) continue;
        auto rank = s.find("rank"), value = s.find("value");
        if (rank == s.end() || value == s.end() || !rank->is_number_integer() || !value->is_number_integer()) continue;
        rows.emplace_back(static_cast<int32_t>(rank->get<int64_t>()), value->get<int64_t>());
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    fuzz::Input in(data, size);
    std::string ops(in.Piece('\x1e'));
    if (ops.size() > 8) ops.resize(8);
    std::deque<plat::HttpResponse> answers;
    while (!in.Empty()) {
        const std::string_view piece = in.Piece('\x1e');
        plat::HttpResponse r;
        r.status = piece.empty() ? 0 : kStatuses[static_cast<uint8_t>(piece[0]) % std::size(kStatuses)];
        if (!piece.empty()) r.body = std::string(piece.substr(1));
        answers.push_back(std::move(r));
    }

    auto owned = std::make_unique<ScriptedTransport>();
    ScriptedTransport& transport = *owned;
    plat::OnlineKit kit(std::move(owned), "");

    std::deque<Calls> calls;  // stable addresses
    std::vector<std::string> boardBodies;
    bool pushStarted = false;
    for (char op : ops) {
        Calls& c = calls.emplace_back();
        switch (static_cast<uint8_t>(op) % 9) {
            case 0: kit.games().Authenticate([&c](bool) { c.Done(); }); break;
            case 1:
                kit.games().LoadScores("weekly", 10, [&c, &boardBodies](bool ok, std::vector<plat::PlatformScore> scores) {
                    c.Done();
                    if (!ok) {
                        FUZZ_CHECK(scores.empty());
                        return;
                    }
                    // The answer this completion read is the last board body handed out.
                    FUZZ_CHECK(!boardBodies.empty());
                    const auto rows = BoardRows(boardBodies.back());
                    FUZZ_CHECK(rows.size() == scores.size());
                    for (size_t i = 0; i < rows.size(); ++i)
                        FUZZ_CHECK(rows[i].first == scores[i].rank && rows[i].second == scores[i].value);
                });
                break;
            case 2: kit.games().LoadUsers({"p1", "", "p2"}, [&c](std::vector<plat::PlatformProfile>) { c.Done(); }); break;
            case 3: kit.signIn().SignInWithGameServicesCode("code", [&c](bool, std::string) { c.Done(); }); break;
            case 4:
                kit.documents().Get("Leaderboards", "abc", [&c](plat::DocumentSnapshot d) {
                    c.Done();
                    if (d.ok && d.exists) FUZZ_CHECK(d.fields.is_null() || d.fields.is_object());
                    if (!d.ok) FUZZ_CHECK(!d.exists);
                });
                break;
            case 5:
                kit.documents().QueryDescending("Leaderboards", "weeklyScore", 50, [&c](bool ok, std::vector<plat::DocumentSnapshot> docs) {
                    c.Done();
                    if (!ok) FUZZ_CHECK(docs.empty());
                    for (const auto& d : docs) FUZZ_CHECK(d.ok && d.exists);
                });
                break;
            case 6:
                c.count = 1;  // no completion: the write queue must drain or keep retrying
                kit.documents().Write("Leaderboards", "abc", json{{"weeklyScore", 5}}, true);
                break;
            case 7: kit.games().ReportScore(42, "weekly", [&c](bool) { c.Done(); }); break;
            case 8:
                c.count = 1;  // polls for as long as the kit lives
                pushStarted = true;
                kit.push().Start("linux");
                break;
        }
    }

    // The backend answers in order; once the input's answers run out it fails every request,
    // and after a bound it falls silent (what is still queued then never gets an answer).
    bool dropped = false;
    for (int handed = 0; !transport.queued.empty(); ++handed) {
        if (handed > 256) {
            dropped = true;
            break;
        }
        auto [request, done] = std::move(transport.queued.front());
        transport.queued.pop_front();
        plat::HttpResponse r{500, ""};
        if (!answers.empty()) {
            r = std::move(answers.front());
            answers.pop_front();
        }
        if (request.path.find("/leaderboards/") != std::string::npos && request.method == "GET") boardBodies.push_back(r.body);
        done(r);
    }
    if (!dropped && !pushStarted)
        for (const Calls& c : calls) FUZZ_CHECK(c.count == 1);
    return 0;
}
