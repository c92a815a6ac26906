/*
 * Reads, writes and queries documents over HTTP through the sign-in client, which supplies the
 * authorization. Reads and queries are independent requests that report through their callback.
 * Writes pass through one queue: the front entry is the one being sent, and each answer either
 * repeats it or removes it and starts the next. inFlight_ stays set through that whole chain,
 * including retry waits.
 */
#include "platform/online/DocumentClient.h"

#include "engine/core/Log.h"

namespace plat {

using nlohmann::json;

namespace {
// Names go into the URL unescaped, so only 1 to 128 letters, digits, '-' and '_' pass; "a/b" would
// change the path and is refused. The cast is needed because isalnum is undefined for negative
// char values.
bool SafeSegment(const std::string& s) {
    if (s.empty() || s.size() > 128) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}
// A missing or wrongly typed id or fields leaves the default, an empty string or empty object.
DocumentSnapshot SnapshotOf(const json& j) {
    DocumentSnapshot d;
    d.ok = true;
    d.exists = true;
    if (j.contains("id") && j["id"].is_string()) d.id = j["id"].get<std::string>();
    if (j.contains("fields") && j["fields"].is_object()) d.fields = j["fields"];
    return d;
}
}  // namespace

void DocumentClient::Get(const std::string& collection, const std::string& id, std::function<void(DocumentSnapshot)> done) {
    if (!SafeSegment(collection) || !SafeSegment(id)) {
        DocumentSnapshot d;
        d.error = "bad document path";
        done(d);
        return;
    }
    signIn_.Authorized(HttpRequest{"GET", "/db/v1/" + collection + "/" + id, ""}, [done](const HttpResponse& r) {
        DocumentSnapshot d;
        // Not found counts as an answered read: ok is true while exists stays false. It is tested
        // before parsing, so the body doesn't matter.
        if (r.status == 404) {
            d.ok = true;
            done(d);
            return;
        }
        // With exceptions off, bad JSON gives a discarded value that fails is_object, so even a
        // successful status with a broken body ends as an error.
        const json j = json::parse(r.body, nullptr, false);
        if (!r.ok() || !j.is_object()) {
            d.error = r.status == 0 ? "unavailable" : "status " + std::to_string(r.status) + " " + r.body;
            done(d);
            return;
        }
        done(SnapshotOf(j));
    });
}

void DocumentClient::Write(const std::string& collection, const std::string& id, json fields, bool merge) {
    if (!SafeSegment(collection) || !SafeSegment(id)) {
        eng::Log::Warning("Documents: write to a bad path dropped");
        return;
    }
    const std::string path = "/db/v1/" + collection + "/" + id;
    // A merge waiting behind the one in flight takes the newer values in.
    const size_t firstWaiting = inFlight_ ? 1 : 0;
    // The entry in flight has already been serialized, so it must not be changed. Only the last
    // entry is considered, which keeps the order between documents: merges to A, B, A stay three
    // writes. Joining works per top-level key: waiting {b:2} plus {b:3, c:4} becomes {b:3, c:4}.
    if (merge && writes_.size() > firstWaiting && writes_.back().path == path && writes_.back().merge) {
        writes_.back().fields.update(fields);
    } else {
        writes_.push_back(PendingWrite{path, std::move(fields), merge});
    }
    // If a send is running, its answer will reach this entry; starting another here would send the
    // front twice.
    if (!inFlight_) SendNext(0);
}

void DocumentClient::SendNext(int delayMs) {
    if (writes_.empty()) {
        inFlight_ = false;
        return;
    }
    inFlight_ = true;
    const PendingWrite& w = writes_.front();
    HttpRequest rq{w.merge ? "PATCH" : "PUT", w.path, json{{"fields", w.fields}}.dump()};
    rq.delayMs = delayMs;
    signIn_.Authorized(rq, [this](const HttpResponse& r) {
        if (r.status == 0) {
            // Unreachable: keep it first in line and try again.
            SendNext(kRetryMs);
            return;
        }
        if (!r.ok()) eng::Log::Warning("Documents: a write was refused ({}): {}", r.status, r.body);
        // A refused write is removed like an accepted one, so it can't hold up the rest.
        writes_.pop_front();
        SendNext(0);
    });
}

void DocumentClient::QueryDescending(const std::string& collection, const std::string& field, int limit,
                                     std::function<void(bool, std::vector<DocumentSnapshot>)> done) {
    // The field name lands in the query string, so it must meet the same rule as a path segment.
    if (!SafeSegment(collection) || !SafeSegment(field)) {
        done(false, {});
        return;
    }
    const std::string path = "/db/v1/" + collection + "?orderBy=" + field + "&direction=desc&limit=" + std::to_string(limit);
    signIn_.Authorized(HttpRequest{"GET", path, ""}, [done](const HttpResponse& r) {
        std::vector<DocumentSnapshot> docs;
        const json j = json::parse(r.body, nullptr, false);
        if (!r.ok() || !j.is_object() || !j.contains("documents") || !j["documents"].is_array()) {
            done(false, docs);
            return;
        }
        // Entries that aren't objects are left out; the backend's order is kept.
        for (const json& d : j["documents"])
            if (d.is_object()) docs.push_back(SnapshotOf(d));
        done(true, std::move(docs));
    });
}

}  // namespace plat
