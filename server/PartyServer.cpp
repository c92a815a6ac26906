/*
 * Serves a JSON HTTP API over one Store and runs the weekly close beside it. The constructor opens
 * the store, loads the keys and installs the routes; Start or Run then binds the port, and Stop
 * ends the serving and schedule threads. A typical handler checks the bearer token, parses the
 * body, calls the store and sends JSON, returning at the first step that has already written an
 * error. Handlers run on pool threads, so the weekly board they cache is guarded by a mutex.
 */
#include "server/PartyServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "server/Crypto.h"
#include "server/Log.h"
#include "server/Wire.h"

namespace srv {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

void SendJson(httplib::Response& res, int status, const ordered_json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void SendError(httplib::Response& res, int status, const std::string& code, const std::string& message) {
    SendJson(res, status, ordered_json{{"error", {{"code", code}, {"message", message}}}});
}

void SendWireError(httplib::Response& res, const WireError& e) {
    SendError(res, e.status, e.code, e.message);
}

ordered_json DocumentJson(const Document& d) {
    return ordered_json{{"id", d.id}, {"fields", d.fields}};
}

// Returns the token after the scheme, or an empty string when the header is missing or has another
// scheme. rfind with position 0 tests only the start: "Bearer abc" gives "abc", as the prefix is 7
// characters long.
std::string Bearer(const httplib::Request& req) {
    const std::string h = req.get_header_value("Authorization");
    if (h.rfind("Bearer ", 0) != 0) return {};
    return h.substr(7);
}

}  // namespace

std::unique_ptr<Store> OpenStore(const ServerConfig& config, int connections) {
    std::string url = config.db;
    if (url.empty()) {
        std::filesystem::create_directories(config.dataDir);
        url = (std::filesystem::path(config.dataDir) / "partyserver.db").string();
    }
    auto clock = config.clock ? config.clock : [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    auto store = std::make_unique<Store>(OpenSqlPool(url, connections), config.rules, clock);
    // Passes the index of the last week that has ended, the one RunScheduledClose() would compute
    // at this moment: if the current index is 105, Migrate gets 104.
    store->Migrate(WeekIndex(clock(), config.closeWeekday, config.closeHour) - 1);
    return store;
}

// Order matters: the data directory exists and is limited to its owner before the database or keys
// are put in it, and the store, signer and admin key exist before the routes that use them are
// installed.
PartyServer::PartyServer(ServerConfig config) : config_(std::move(config)) {
    if (config_.dataDir.empty()) config_.dataDir = DefaultDataDir();
    std::filesystem::create_directories(config_.dataDir);
    std::filesystem::permissions(config_.dataDir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    store_ = OpenStore(config_, config_.threads);
    const std::string keyPath = config_.keyFile.empty()
                                    ? (std::filesystem::path(config_.dataDir) / "token.key").string()
                                    : config_.keyFile;
    signer_ = std::make_unique<TokenSigner>(LoadOrCreateKey(keyPath));
    adminKey_ = LoadOrCreateKey(config_.adminKeyFile.empty()
                                    ? (std::filesystem::path(config_.dataDir) / "admin.key").string()
                                    : config_.adminKeyFile);
    if (config_.demoPlayers > 0) {
        const auto names = LoadOpponentNames(config_.contentDir);
        const int made = store_->SeedDemoPlayers(config_.demoPlayers, names, config_.boardId, 20251225);
        LogInfo("demo players: " + std::to_string(made) + " added (" + std::to_string(config_.demoPlayers) +
                " wanted)");
    }
    http_ = std::make_unique<httplib::Server>();
    InstallRoutes();
}

PartyServer::~PartyServer() {
    Stop();
}

// Reads the store's clock so that token expiry, board caching and the weekly close go by the same
// time, including a clock set in the config.
int64_t PartyServer::NowMs() const {
    return store_->Now();
}

// Claims the port before any thread serves, so a port in use surfaces as an exception to the
// caller. Port 0 lets the system choose; port_ then holds the real number. The schedule thread
// starts last, after the steps that can fail.
int PartyServer::Bind() {
    if (config_.port == 0)
        port_ = http_->bind_to_any_port(config_.host);
    else
        port_ = http_->bind_to_port(config_.host, config_.port) ? config_.port : -1;
    if (port_ <= 0)
        throw std::runtime_error("cannot listen on " + config_.host + ":" + std::to_string(config_.port));
    if (!config_.portFile.empty()) {
        const std::string tmp = config_.portFile + ".tmp";
        std::ofstream(tmp) << port_ << "\n";
        // The stream above is a temporary, closed at the end of its statement, so the file is
        // complete before the rename. A process polling portFile does not see a half-written
        // number.
        std::filesystem::rename(tmp, config_.portFile);
    }
    LogInfo("listening on http://" + config_.host + ":" + std::to_string(port_) + " (" +
            (store_->dialect() == Dialect::postgres ? "PostgreSQL" : "SQLite") + ")");
    if (config_.schedule) scheduleThread_ = std::thread([this] { ScheduleLoop(); });
    return port_;
}

int PartyServer::Start() {
    const int port = Bind();
    // Bind() has already opened the socket, so this thread only accepts. The loop below holds the
    // caller back until the server is running, so connecting or calling Stop() right away works.
    listenThread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

void PartyServer::Run() {
    Bind();
    http_->listen_after_bind();
}

// A second call, such as the destructor's after an explicit Stop(), finds nothing joinable and
// returns. It must not run on either of the two threads it joins, since a thread cannot join
// itself.
void PartyServer::Stop() {
    {
        std::lock_guard lock(stopMutex_);
        // Set under the mutex so that ScheduleLoop cannot test the flag, miss this change and then
        // sleep through the notification.
        stopping_ = true;
    }
    stopCv_.notify_all();
    if (http_) http_->stop();
    if (listenThread_.joinable()) listenThread_.join();
    if (scheduleThread_.joinable()) scheduleThread_.join();
}

// Returns the board as JSON text, from the cache while it is fresh. With boardCacheMs at 2000, a
// body fetched at 10000 is served up to 11999 and queried again at 12000. A setting of 0 bypasses
// the cache. Callers hold a shared_ptr, so replacing the entry does not pull the text from under a
// response being built.
std::shared_ptr<const std::string> PartyServer::WeeklyBoard(int64_t limit) {
    const int64_t now = NowMs();
    if (config_.boardCacheMs > 0) {
        std::lock_guard lock(boardMutex_);
        auto it = boardCache_.find(limit);
        if (it != boardCache_.end() && it->second.expiresMs > now) return it->second.body;
    }
    // The query runs without boardMutex_, so a slow database does not block requests for cached
    // limits. Several threads may miss at once and each run the query; the last to finish leaves
    // its entry.
    auto body = std::make_shared<const std::string>(store_->TopWeeklyJson(limit));
    if (config_.boardCacheMs > 0) {
        std::lock_guard lock(boardMutex_);
        boardCache_[limit] = {now + config_.boardCacheMs, body};
    }
    return body;
}

bool PartyServer::RunScheduledClose() {
    // The current week is still open, so the one before it is the candidate. Current index 105
    // gives 104; a last closed week of 104 or later means nothing to do, while no closed week at
    // all goes on to CloseWeek.
    const int64_t week = WeekIndex(NowMs(), config_.closeWeekday, config_.closeHour) - 1;
    const auto last = store_->LastClosedWeek();
    if (last && *last >= week) return false;
    const CloseResult r = store_->CloseWeek(week);
    if (r.closed)
        LogInfo("week " + std::to_string(week) + " closed: " + std::to_string(r.ranked) + " ranked, " +
                std::to_string(r.idle) + " without points");
    return r.closed;
}

// Checks once at start and then every scheduleCheckSeconds until Stop(). stopMutex_ is released
// during the close, so Stop() can set the flag without waiting for the database, though its join
// still waits for the close to finish.
void PartyServer::ScheduleLoop() {
    std::unique_lock lock(stopMutex_);
    while (!stopping_) {
        lock.unlock();
        try {
            RunScheduledClose();
        } catch (const std::exception& e) {
            // An exception leaving a thread's function would terminate the process. Logged here, a
            // failed close is tried again at the next check.
            LogError(std::string("weekly close failed: ") + e.what());
        }
        lock.lock();
        stopCv_.wait_for(lock, std::chrono::duration<double>(config_.scheduleCheckSeconds),
                         [&] { return stopping_; });
    }
}

// Locals such as authorize and playerToken are captured by value, because the handlers outlive
// this call and a reference would dangle.
void PartyServer::InstallRoutes() {
    auto& s = *http_;
    const int threads = std::max(1, config_.threads);
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    s.set_tcp_nodelay(true);
    // Address reuse only: the library's default also shares the port (SO_REUSEPORT), which would
    // let a second process on the same port take half the connections instead of failing.
    s.set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    s.set_keep_alive_max_count(1u << 20);
    s.set_payload_max_length(kMaxBodyBytes);
    s.set_default_headers({{"Access-Control-Allow-Origin", config_.corsOrigin},
                           {"Access-Control-Allow-Headers", "Authorization, Content-Type"},
                           {"Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, OPTIONS"},
                           {"Access-Control-Max-Age", "600"},
                           {"Cache-Control", "no-store"}});
    // A browser's CORS preflight carries no Authorization header, so OPTIONS is answered without a
    // token check.
    s.Options(".*", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib calls this for error statuses, including ones a handler set itself. A body means
        // SendError has already described the problem; bare errors, such as an unmatched route,
        // are filled in below.
        if (!res.body.empty()) return;
        if (res.status == 413)
            SendError(res, 413, "body_too_large", "the body is larger than 16 KiB");
        else if (res.status == 404)
            SendError(res, 404, "not_found", "no such resource");
        else
            SendError(res, res.status, "error", "the request could not be served");
    });
    // The exception text goes to the log alone, while the client gets a fixed message without
    // internal details. Something thrown that is not a std::exception stays "unknown".
    s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        LogError("request " + req.method + " " + req.path + " failed: " + what);
        SendError(res, 500, "internal", "the server could not complete the request");
    });

    // Authenticated requests: a valid token of the kind, for sign-in users also a live session.
    auto authorize = [this](const httplib::Request& req, httplib::Response& res, const char* kind,
                            TokenClaims& claims) {
        // On false the 401 answer is already written and the handler must return at once; on true,
        // claims describe the caller. Token expiry is in seconds, hence the division of the
        // millisecond clock.
        const std::string token = Bearer(req);
        const int64_t nowS = NowMs() / 1000;
        const TokenError err =
            token.empty() ? TokenError::malformed : signer_->Verify(token, kind, nowS, claims);
        bool ok = err == TokenError::none;
        // A user token names a session, and the store is asked about it on each request, so a
        // valid signature and an unexpired time are not enough. Player tokens skip this and hold
        // until they expire.
        if (ok && claims.kind == "u") ok = store_->SessionAlive(claims.session, claims.subject);
        if (!ok) {
            res.set_header("WWW-Authenticate", "Bearer");
            SendError(
                res, 401, err == TokenError::expired ? "token_expired" : "unauthenticated",
                err == TokenError::expired ? "the token has expired" : "a valid bearer token is required");
        }
        return ok;
    };
    auto playerToken = [this](const std::string& playerId) {
        // Expiry is an absolute time in seconds: issued at 1000000 with playerTokenSeconds at
        // 3600, the token ends at 1003600. The empty field is the session id, which player tokens
        // do not have.
        return signer_->Sign({"p", playerId, "", NowMs() / 1000 + config_.playerTokenSeconds});
    };

    s.Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
        SendJson(res, 200,
                 {{"ok", true}, {"db", store_->dialect() == Dialect::postgres ? "postgres" : "sqlite"}});
    });

    // ---- game-services platform ----
    s.Post("/games/v1/accounts", [this, playerToken](const httplib::Request& req, httplib::Response& res) {
        // The parser yields either the parsed value or a WireError with status, code and message;
        // on error the route ends before the store is touched.
        auto parsed = ParseAccountCreate(req.body);
        if (auto* e = std::get_if<WireError>(&parsed)) return SendWireError(res, *e);
        // CreatePlayer fills this in. No other route returns the key, and /games/v1/sessions asks
        // for it, so the client must keep it.
        std::string deviceKey;
        const Player p = store_->CreatePlayer(std::get<AccountCreate>(parsed).displayName, deviceKey);
        SendJson(res, 201,
                 {{"playerId", p.id},
                  {"displayName", p.displayName},
                  {"deviceKey", deviceKey},
                  {"playerToken", playerToken(p.id)},
                  {"expiresIn", config_.playerTokenSeconds}});
    });
    s.Post("/games/v1/sessions", [this, playerToken](const httplib::Request& req, httplib::Response& res) {
        auto parsed = ParseDeviceSignIn(req.body);
        if (auto* e = std::get_if<WireError>(&parsed)) return SendWireError(res, *e);
        const auto& d = std::get<DeviceSignIn>(parsed);
        const auto p = store_->CheckDevice(d.playerId, d.deviceKey);
        if (!p) return SendError(res, 401, "unauthenticated", "unknown player or wrong device key");
        SendJson(res, 200,
                 {{"playerId", p->id},
                  {"displayName", p->displayName},
                  {"playerToken", playerToken(p->id)},
                  {"expiresIn", config_.playerTokenSeconds}});
    });
    s.Post("/games/v1/serverAuthCode",
           [this, authorize](const httplib::Request& req, httplib::Response& res) {
               TokenClaims c;
               if (!authorize(req, res, "p", c)) return;
               // The store takes the lifetime in milliseconds, while the reply states it in
               // seconds.
               const std::string code = store_->IssueAuthCode(c.subject, config_.authCodeSeconds * 1000);
               SendJson(res, 200, {{"serverAuthCode", code}, {"expiresIn", config_.authCodeSeconds}});
           });
    const std::string boardPath = R"(/games/v1/leaderboards/([A-Za-z0-9_-]{1,64})/scores)";
    s.Post(boardPath, [this, authorize](const httplib::Request& req, httplib::Response& res) {
        TokenClaims c;
        if (!authorize(req, res, "p", c)) return;
        if (req.matches[1] != config_.boardId) return SendError(res, 404, "not_found", "no such board");
        auto parsed = ParseScoreReport(req.body);
        if (auto* e = std::get_if<WireError>(&parsed)) return SendWireError(res, *e);
        const int64_t best =
            store_->ReportScore(config_.boardId, c.subject, std::get<ScoreReport>(parsed).score);
        SendJson(res, 200, {{"bestScore", best}});
    });
    s.Get(boardPath, [this, authorize](const httplib::Request& req, httplib::Response& res) {
        TokenClaims c;
        if (!authorize(req, res, "p", c)) return;
        if (req.matches[1] != config_.boardId) return SendError(res, 404, "not_found", "no such board");
        int64_t n = 30;
        if (req.has_param("maxResults")) {
            const std::string v = req.get_param_value("maxResults");
            // Length and digits are tested first, so stoll cannot throw: "abc" and "1000" stop
            // before it, "0" and "101" fail the range, and "007" passes as 7.
            if (v.empty() || v.size() > 3 || v.find_first_not_of("0123456789") != std::string::npos ||
                std::stoll(v) < 1 || std::stoll(v) > 100)
                return SendError(res, 400, "out_of_range", "maxResults must be 1 to 100");
            n = std::stoll(v);
        }
        ordered_json rows = ordered_json::array();
        for (const auto& r : store_->TopScores(config_.boardId, n))
            rows.push_back({{"playerId", r.playerId}, {"rank", r.rank}, {"value", r.value}});
        SendJson(res, 200, {{"scores", rows}});
    });
    s.Get("/games/v1/players", [this, authorize](const httplib::Request& req, httplib::Response& res) {
        TokenClaims c;
        if (!authorize(req, res, "p", c)) return;
        std::vector<std::string> ids;
        const std::string all = req.get_param_value("ids");
        // For "a,b" start goes 0, 2, 4: the search after the last comma is clamped to the size, 3,
        // and start 4 ends the loop. The <= makes an empty parameter or a trailing comma yield an
        // empty id, which is put through IsToken too.
        for (std::size_t start = 0; start <= all.size();) {
            const std::size_t comma = std::min(all.find(',', start), all.size());
            const std::string id = all.substr(start, comma - start);
            if (!IsToken(id, 64))
                return SendError(res, 400, "out_of_range", "ids must be a comma-separated id list");
            ids.push_back(id);
            if (ids.size() > 100) return SendError(res, 400, "out_of_range", "at most 100 ids");
            start = comma + 1;
        }
        ordered_json rows = ordered_json::array();
        for (const auto& p : store_->GetPlayers(ids))
            rows.push_back({{"playerId", p.id}, {"displayName", p.displayName}});
        SendJson(res, 200, {{"players", rows}});
    });

    // ---- sign-in service ----
    s.Post("/auth/v1/token", [this](const httplib::Request& req, httplib::Response& res) {
        auto parsed = ParseTokenGrant(req.body);
        if (auto* e = std::get_if<WireError>(&parsed)) return SendWireError(res, *e);
        const auto& g = std::get<TokenGrant>(parsed);
        std::optional<Session> session;
        // Two grants end in the same reply: a refresh token goes to RotateRefresh, while an auth
        // code is redeemed for a player, who is mapped to a user before a session is created. The
        // refresh token sent back comes from whichever session results.
        if (g.refresh) {
            session = store_->RotateRefresh(g.secret, config_.refreshTokenSeconds * 1000);
            if (!session) return SendError(res, 401, "invalid_grant", "the refresh token is not valid");
        } else {
            const auto player = store_->RedeemAuthCode(g.secret);
            if (!player) return SendError(res, 400, "invalid_grant", "the code is unknown, used or expired");
            session =
                store_->CreateSession(store_->UserForPlayer(*player), config_.refreshTokenSeconds * 1000);
        }
        // The session id inside the token is what authorize later looks up.
        const std::string idToken =
            signer_->Sign({"u", session->userId, session->id, NowMs() / 1000 + config_.idTokenSeconds});
        SendJson(res, 200,
                 {{"userId", session->userId},
                  {"idToken", idToken},
                  {"refreshToken", session->refreshToken},
                  {"expiresIn", config_.idTokenSeconds}});
    });
    s.Get("/auth/v1/user", [this, authorize](const httplib::Request& req, httplib::Response& res) {
        TokenClaims c;
        if (!authorize(req, res, "u", c)) return;
        SendJson(res, 200,
                 {{"userId", c.subject}, {"playerId", store_->PlayerOfUser(c.subject).value_or("")}});
    });
    s.Post("/auth/v1/signOut", [this, authorize](const httplib::Request& req, httplib::Response& res) {
        TokenClaims c;
        if (!authorize(req, res, "u", c)) return;
        store_->EndSession(c.session);
        res.status = 204;
    });

    InstallDeviceRoutes();

    // ---- the "Leaderboards" collection ----
    const std::string docPath = R"(/db/v1/Leaderboards/([A-Za-z0-9_-]{1,64}))";
    s.Get(docPath, [this, authorize](const httplib::Request& req, httplib::Response& res) {
        TokenClaims c;
        if (!authorize(req, res, "u", c)) return;
        const auto d = store_->GetDocument(req.matches[1]);
        if (!d) return SendError(res, 404, "not_found", "no such document");
        SendJson(res, 200, DocumentJson(*d));
    });
    // Builds the handler shared by PUT and PATCH, which differ only in replace. The document id
    // must equal the token's subject, and this is settled before the body is parsed.
    auto write = [this, authorize](bool replace) {
        return [this, authorize, replace](const httplib::Request& req, httplib::Response& res) {
            TokenClaims c;
            if (!authorize(req, res, "u", c)) return;
            if (req.matches[1] != c.subject)
                return SendError(res, 403, "permission_denied", "a user writes only their own document");
            auto parsed = ParseDocumentWrite(req.body);
            if (auto* e = std::get_if<WireError>(&parsed)) return SendWireError(res, *e);
            SendJson(
                res, 200,
                DocumentJson(store_->WriteDocument(c.subject, std::get<DocumentWrite>(parsed), replace)));
        };
    };
    s.Put(docPath, write(true));
    s.Patch(docPath, write(false));
    s.Get("/db/v1/Leaderboards", [this, authorize](const httplib::Request& req, httplib::Response& res) {
        TokenClaims c;
        if (!authorize(req, res, "u", c)) return;
        if (req.get_param_value("orderBy") != "weeklyScore" || req.get_param_value("direction") != "desc")
            return SendError(res, 400, "unsupported_query",
                             "the collection is queried by weeklyScore, descending");
        const std::string v = req.get_param_value("limit");
        // At most two digits, so stoi cannot overflow: "50" passes, "51" fails the range and "100"
        // the length. An absent limit is empty and refused.
        if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(v) < 1 || std::stoi(v) > 50)
            return SendError(res, 400, "out_of_range", "limit must be 1 to 50");
        res.status = 200;
        // The board is already JSON text and is spliced in as it stands, so it must be a complete
        // JSON value.
        res.set_content("{\"documents\":" + *WeeklyBoard(std::stoi(v)) + "}", "application/json");
    });
}

// Push messaging and analytics ingest: both are keyed by a registered device and its secret.
void PartyServer::InstallDeviceRoutes() {
    auto& s = *http_;
    // Checks the bearer token against the device id in the path, so it fits only routes whose
    // first capture group is that id. False means the error is already sent: 401 for an unknown
    // token, 403 for one of another device.
    auto device = [this](const httplib::Request& req, httplib::Response& res) {
        const std::string token = Bearer(req);
        const DeviceCheck check =
            IsToken(token, 128) ? store_->CheckDeviceToken(req.matches[1], token) : DeviceCheck::unknown;
        if (check == DeviceCheck::unknown) {
            res.set_header("WWW-Authenticate", "Bearer");
            SendError(res, 401, "unauthenticated", "a registered device token is required");
        } else if (check == DeviceCheck::wrongDevice) {
            SendError(res, 403, "wrong_device", "the token belongs to another device");
        }
        return check == DeviceCheck::ok;
    };
    auto admin = [this](const httplib::Request& req, httplib::Response& res) {
        // Compared without stopping at the first difference, so timing does not show how much of a
        // key was right.
        if (ConstantTimeEquals(Bearer(req), adminKey_)) return true;
        res.set_header("WWW-Authenticate", "Bearer");
        SendError(res, 401, "unauthenticated", "the operator key is required");
        return false;
    };

    s.Post("/push/v1/devices", [this](const httplib::Request& req, httplib::Response& res) {
        auto parsed = ParseDeviceRegister(req.body);
        if (auto* e = std::get_if<WireError>(&parsed)) return SendWireError(res, *e);
        const Device d = store_->RegisterDevice(std::get<DeviceRegister>(parsed).platform);
        SendJson(res, 201, {{"deviceId", d.id}, {"deviceToken", d.token}});
    });
    s.Get(R"(/push/v1/devices/([A-Za-z0-9_-]{1,64})/messages)",
          [this, device](const httplib::Request& req, httplib::Response& res) {
              if (!device(req, res)) return;
              ordered_json list = ordered_json::array();
              for (auto& m : store_->TakePush(req.matches[1], 50)) list.push_back(std::move(m));
              SendJson(res, 200, {{"messages", list}});
          });
    s.Post("/push/v1/messages", [this, admin](const httplib::Request& req, httplib::Response& res) {
        if (!admin(req, res)) return;
        auto parsed = ParsePushSend(req.body);
        if (auto* e = std::get_if<WireError>(&parsed)) return SendWireError(res, *e);
        std::string id;
        // QueuePush fills id, which is used only when the message was queued. A new PushQueued
        // value needs a case here, or the handler would end without writing a reply.
        switch (store_->QueuePush(std::get<PushSend>(parsed), config_.pushMaxPending, id)) {
            case PushQueued::unknownDevice:
                return SendError(res, 404, "not_found", "no such device");
            case PushQueued::full:
                return SendError(res, 429, "queue_full", "the device has too many messages waiting");
            case PushQueued::queued:
                return SendJson(res, 202, {{"messageId", id}});
        }
    });

    s.Post(R"(/analytics/v1/devices/([A-Za-z0-9_-]{1,64})/batches)",
           [this, device](const httplib::Request& req, httplib::Response& res) {
               if (!device(req, res)) return;
               auto parsed = ParseAnalyticsBatch(req.body);
               if (auto* e = std::get_if<WireError>(&parsed)) return SendWireError(res, *e);
               switch (store_->IngestBatch(req.matches[1], std::get<AnalyticsBatch>(parsed),
                                           static_cast<int64_t>(req.body.size()), config_.ingest)) {
                   case IngestResult::stored:
                       return SendJson(res, 201, {{"stored", true}});
                   // A repeated batch is a success, not an error, so a device that resends after a
                   // lost reply can move on.
                   case IngestResult::duplicate:
                       return SendJson(res, 200, {{"stored", false}, {"duplicate", true}});
                   case IngestResult::overQuota:
                       return SendError(res, 429, "device_quota",
                                        "this device has sent its analytics allowance for today");
               }
           });
    s.Get(R"(/analytics/v1/days/([0-9]{1,7}))", [this, admin](const httplib::Request& req,
                                                              httplib::Response& res) {
        if (!admin(req, res)) return;
        // The route admits one to seven digits, so the value is at most 9999999 and stoll cannot
        // throw.
        const int64_t day = std::stoll(req.matches[1]);
        const auto sum = store_->AnalyticsDay(day);
        SendJson(res, 200,
                 {{"day", day}, {"batches", sum.batches}, {"events", sum.events}, {"devices", sum.devices}});
    });
}

}  // namespace srv
