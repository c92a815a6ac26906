#pragma once
// The cloud document database, collection by collection: read one document, replace or merge one,
// and the weekly query. Writes are kept in order, one in flight at a time; a write that finds the
// backend unreachable waits and goes again (merges waiting together are joined into one), so what
// the player earns offline reaches the document once the backend answers.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/online/SignInClient.h"

namespace plat {

struct DocumentSnapshot {
    bool ok = false;      // the read was answered (found or not)
    bool exists = false;  // the document exists
    std::string id;
    nlohmann::json fields = nlohmann::json::object();
    std::string error;    // why the read failed
};

class DocumentClient {
public:
    static constexpr int kRetryMs = 2000;  // wait before an unanswered write goes again

    explicit DocumentClient(SignInClient& signIn) : signIn_(signIn) {}

    void Get(const std::string& collection, const std::string& id, std::function<void(DocumentSnapshot)> done);
    // Replaces (merge false) or merges (true) the fields; not confirmed to the caller.
    void Write(const std::string& collection, const std::string& id, nlohmann::json fields, bool merge);
    // Documents ordered by `field` descending, at most `limit`; done(ok, documents).
    void QueryDescending(const std::string& collection, const std::string& field, int limit,
                         std::function<void(bool, std::vector<DocumentSnapshot>)> done);

    // Writes not yet accepted by the backend (the one in flight included).
    size_t pendingWrites() const { return writes_.size(); }

private:
    struct PendingWrite {
        std::string path;
        nlohmann::json fields;
        bool merge = false;
    };
    void SendNext(int delayMs);

    SignInClient& signIn_;
    std::deque<PendingWrite> writes_;
    bool inFlight_ = false;
};

}  // namespace plat
