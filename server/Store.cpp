/*
 * Keeps players, sign-in sessions, score documents, pushes and analytics in SQL. Each database
 * method leases a connection, a reader for plain lookups and otherwise the writer, and multi-step
 * changes mostly run in a Transaction, which undoes them on an early return or a throw. Migrate
 * must come first, as the other methods expect its tables. Score raises pass through Clamp, which
 * spends a credit that grows with time; CloseWeek then turns weekly scores into tiers. Device
 * keys, codes and tokens are stored as hashes.
 */
#include "server/Store.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "server/Crypto.h"
#include "server/Log.h"

namespace srv {

namespace {

// Every statement is IF NOT EXISTS, so running it again does no harm, but a column added here does
// not reach a table that exists already. Types need a space in front, which SchemaFor matches on.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY, display_name TEXT NOT NULL, device_key_hash TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS auth_codes(
  code_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS users(
  id TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL, refresh_hash TEXT NOT NULL UNIQUE, previous_hash TEXT,
  expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_previous ON sessions(previous_hash);
CREATE TABLE IF NOT EXISTS scores(
  board_id TEXT NOT NULL, player_id TEXT NOT NULL, value INTEGER NOT NULL, credit REAL NOT NULL,
  credit_at INTEGER NOT NULL, PRIMARY KEY(board_id, player_id));
CREATE INDEX IF NOT EXISTS scores_top ON scores(board_id, value DESC, player_id);
CREATE TABLE IF NOT EXISTS leaderboards(
  id TEXT PRIMARY KEY, player_name TEXT, weekly_tier INTEGER NOT NULL, weekly_score INTEGER,
  all_time_score INTEGER, costume_ids TEXT, is_weekly_reset INTEGER, last_week_tier INTEGER,
  last_week_tier_position INTEGER, last_week_position INTEGER, last_week_score INTEGER,
  weekly_credit REAL NOT NULL, all_time_credit REAL NOT NULL, credit_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS leaderboards_weekly ON leaderboards(weekly_score DESC, id);
CREATE TABLE IF NOT EXISTS devices(
  id TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE, platform TEXT NOT NULL, next_seq INTEGER NOT NULL,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS push_messages(
  device_id TEXT NOT NULL, seq INTEGER NOT NULL, id TEXT NOT NULL, sender TEXT NOT NULL, title TEXT NOT NULL,
  body TEXT NOT NULL, data TEXT NOT NULL, sent_at INTEGER NOT NULL, PRIMARY KEY(device_id, seq));
CREATE TABLE IF NOT EXISTS analytics_batches(
  day INTEGER NOT NULL, device_id TEXT NOT NULL, batch INTEGER NOT NULL, ts INTEGER NOT NULL,
  received_at INTEGER NOT NULL, event_count INTEGER NOT NULL, events TEXT NOT NULL,
  PRIMARY KEY(device_id, batch, ts));
CREATE INDEX IF NOT EXISTS analytics_batches_day ON analytics_batches(day);
CREATE TABLE IF NOT EXISTS analytics_usage(
  day INTEGER NOT NULL, device_id TEXT NOT NULL, bytes INTEGER NOT NULL, events INTEGER NOT NULL,
  PRIMARY KEY(day, device_id));
CREATE TABLE IF NOT EXISTS weekly_closes(
  week INTEGER PRIMARY KEY, closed_at INTEGER NOT NULL, ranked INTEGER NOT NULL);
)";

// PostgreSQL's INTEGER has 32 bits, too few for millisecond times, and its REAL is single
// precision; in SQLite both hold 64 bits.
std::string SchemaFor(Dialect d) {
    std::string s = kSchema;
    if (d == Dialect::postgres) {
        auto replaceAll = [&](const std::string& from, const std::string& to) {
            for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
                s.replace(p, from.size(), to);
        };
        replaceAll(" INTEGER", " BIGINT");
        replaceAll(" REAL", " DOUBLE PRECISION");
    }
    return s;
}

// The order is a contract: RowToDocument, AppendDocumentJson and WriteDocument read these by index
// 0 to 10, and WriteDocument adds its credit columns as 11 to 13.
const char* kDocColumns =
    "id, player_name, weekly_tier, weekly_score, all_time_score, costume_ids, is_weekly_reset, "
    "last_week_tier, "
    "last_week_tier_position, last_week_position, last_week_score";

Document RowToDocument(const SqlRow& r) {
    Document d;
    d.id = *r[0];
    auto& f = d.fields;
    // A NULL column leaves its field out, so a missing score can be told from 0.
    // AppendDocumentJson must keep the same names and order.
    f = nlohmann::ordered_json::object();
    if (r[1]) f["playerName"] = *r[1];
    if (r[2]) f["weeklyTier"] = ToInt(r[2]);
    if (r[3]) f["weeklyScore"] = ToInt(r[3]);
    if (r[4]) f["allTimeScore"] = ToInt(r[4]);
    if (r[5]) {
        auto ids = nlohmann::ordered_json::parse(*r[5], nullptr, false);
        f["costumeIDs"] = ids.is_array() ? ids : nlohmann::ordered_json::array();
    }
    if (r[6]) f["isWeeklyReset"] = ToInt(r[6]) != 0;
    if (r[7]) f["lastWeekTier"] = ToInt(r[7]);
    if (r[8]) f["lastWeekTierPosition"] = ToInt(r[8]);
    if (r[9]) f["lastWeekPosition"] = ToInt(r[9]);
    if (r[10]) f["lastWeekScore"] = ToInt(r[10]);
    return d;
}

// JSON text of a string (names are checked UTF-8 without control characters; ids are plain).
void AppendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (char ch : s) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fall under the
        // control-character test.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    out += '"';
}

// The document of a row as JSON, written directly (the weekly query answers 50 at a time).
void AppendDocumentJson(std::string& out, const SqlRow& r) {
    out += "{\"id\":";
    AppendJsonString(out, *r[0]);
    out += ",\"fields\":{";
    bool first = true;
    // Writes the comma before each key but the first, so skipped NULL columns leave no stray one.
    auto key = [&](const char* k) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += k;
        out += "\":";
    };
    auto integer = [&](const char* k, const std::optional<std::string>& v) {
        if (!v) return;
        key(k);
        out += std::to_string(std::stoll(*v));
    };
    if (r[1]) {
        key("playerName");
        AppendJsonString(out, *r[1]);
    }
    integer("weeklyTier", r[2]);
    integer("weeklyScore", r[3]);
    integer("allTimeScore", r[4]);
    if (r[5]) {
        key("costumeIDs");
        auto ids = nlohmann::json::parse(*r[5], nullptr, false);
        out += ids.is_array() ? ids.dump() : "[]";
    }
    if (r[6]) {
        key("isWeeklyReset");
        out += std::stoll(*r[6]) != 0 ? "true" : "false";
    }
    integer("lastWeekTier", r[7]);
    integer("lastWeekTierPosition", r[8]);
    integer("lastWeekPosition", r[9]);
    integer("lastWeekScore", r[10]);
    out += "}}";
}

SqlValue Opt(const std::optional<std::string>& v) {
    return v ? SqlValue(*v) : SqlValue(nullptr);
}
SqlValue Opt(const std::optional<int64_t>& v) {
    return v ? SqlValue(*v) : SqlValue(nullptr);
}
std::optional<int64_t> OptInt(const std::optional<std::string>& v) {
    if (!v) return std::nullopt;
    return std::stoll(*v);
}

// Goes at the end of a SELECT inside a transaction and holds the row until that ends, so another
// writer cannot change it between read and write. SQLite knows no such clause; its BEGIN IMMEDIATE
// keeps other writers out already.
std::string ForUpdate(Dialect d) {
    return d == Dialect::postgres ? " FOR UPDATE" : "";
}

// Clamps an increase of a total to the credit and spends what was used.
int64_t Clamp(const char* what, const std::string& id, int64_t old, int64_t wanted, double& credit) {
    // A value that is not higher passes as it is and costs nothing; the caller decides whether a
    // drop counts.
    if (wanted <= old) return wanted;
    // The small term rescues a credit that rounding left just under a whole number, such as
    // 249.9999999. With old 100, wanted 500 and credit 250.7, allowed is 250, the result is 350,
    // and 0.7 of credit stays.
    const auto allowed = static_cast<int64_t>(std::floor(std::max(0.0, credit) + 1e-6));
    int64_t accepted = wanted;
    if (wanted - old > allowed) {
        accepted = old + allowed;
        LogWarning(std::string("score clamped: ") + what + " of " + id + " asked +" +
                   std::to_string(wanted - old) + ", accepted +" + std::to_string(allowed));
    }
    credit -= static_cast<double>(accepted - old);
    return accepted;
}

}  // namespace

Store::Store(std::unique_ptr<SqlPool> pool, ScoreRules rules, Clock clock)
    : pool_(std::move(pool)), rules_(rules), clock_(std::move(clock)) {}

void Store::Migrate(int64_t baselineWeek) {
    auto c = pool_->Acquire();
    Transaction tx(*c);
    // Two processes starting together on one PostgreSQL database must not race on CREATE TABLE.
    if (c->dialect() == Dialect::postgres) c->Query("SELECT pg_advisory_xact_lock(730113)");
    c->ExecScript(SchemaFor(c->dialect()));
    // An empty table gets baselineWeek as already closed, so LastClosedWeek has a start and
    // CloseWeek for that week does nothing. The -1 tells it from a real close, which stores 0 or
    // more.
    if (c->Query("SELECT week FROM weekly_closes LIMIT 1").empty())
        c->Query(
            "INSERT INTO weekly_closes(week, closed_at, ranked) VALUES(?, ?, -1) ON CONFLICT(week) DO "
            "NOTHING",
            {baselineWeek, Now()});
    tx.Commit();
}

// ---- game-services platform ----

Player Store::CreatePlayer(const std::optional<std::string>& displayName, std::string& deviceKey) {
    Player p;
    p.id = "p" + RandomHex(10);
    p.displayName = displayName && !displayName->empty() ? *displayName : "Player" + RandomHex(2);
    // The caller gets the plain key here and cannot ask for it later, since the row has only its
    // hash.
    deviceKey = RandomHex(32);
    auto c = pool_->Acquire();
    c->Query("INSERT INTO players(id, display_name, device_key_hash, created_at) VALUES(?, ?, ?, ?)",
             {p.id, p.displayName, Sha256Hex(deviceKey), Now()});
    return p;
}

std::optional<Player> Store::CheckDevice(const std::string& playerId, const std::string& deviceKey) {
    auto c = pool_->AcquireRead();
    auto rows = c->Query("SELECT display_name, device_key_hash FROM players WHERE id = ?", {playerId});
    if (rows.empty() || !ConstantTimeEquals(*rows[0][1], Sha256Hex(deviceKey))) return std::nullopt;
    return Player{playerId, *rows[0][0]};
}

std::vector<Player> Store::GetPlayers(const std::vector<std::string>& ids) {
    std::vector<Player> out;
    auto c = pool_->AcquireRead();
    // Unknown ids are left out, so the result can be shorter than `ids` and must be matched by id,
    // not by position.
    for (const auto& id : ids) {
        auto rows = c->Query("SELECT display_name FROM players WHERE id = ?", {id});
        if (!rows.empty()) out.push_back({id, *rows[0][0]});
    }
    return out;
}

std::string Store::IssueAuthCode(const std::string& playerId, int64_t lifetimeMs) {
    const std::string code = RandomHex(24);
    auto c = pool_->Acquire();
    Transaction tx(*c);
    c->Query("DELETE FROM auth_codes WHERE expires_at < ?", {Now()});
    c->Query("INSERT INTO auth_codes(code_hash, player_id, expires_at) VALUES(?, ?, ?)",
             {Sha256Hex(code), playerId, Now() + lifetimeMs});
    tx.Commit();
    return code;
}

std::optional<std::string> Store::RedeemAuthCode(const std::string& code) {
    auto c = pool_->Acquire();
    // Deleting and reading in one statement makes a code single-use: of two requests with the same
    // code, one gets the row. An expired code is removed as well and then refused, from the very
    // millisecond of expires_at on.
    auto rows = c->Query("DELETE FROM auth_codes WHERE code_hash = ? RETURNING player_id, expires_at",
                         {Sha256Hex(code)});
    if (rows.empty() || ToInt(rows[0][1]) <= Now()) return std::nullopt;
    return *rows[0][0];
}

int64_t Store::ReportScore(const std::string& board, const std::string& playerId, int64_t score) {
    auto c = pool_->Acquire();
    Transaction tx(*c);
    const int64_t now = Now();
    auto rows = c->Query("SELECT value, credit, credit_at FROM scores WHERE board_id = ? AND player_id = ?" +
                             ForUpdate(c->dialect()),
                         {board, playerId});
    int64_t best = 0;
    double credit = rules_.Allowance();
    if (!rows.empty()) {
        best = ToInt(rows[0][0]);
        // A clock that stepped back earns nothing rather than taking credit away. Unspent credit
        // carries over.
        credit = std::stod(*rows[0][1]) +
                 rules_.PerMillisecond() * double(std::max<int64_t>(0, now - ToInt(rows[0][2])));
    }
    // With best 1000 and credit 200, a report of 1500 stores 1200 and leaves 0. A lower report
    // comes back from Clamp unchanged, and the max keeps the old best.
    const int64_t accepted = Clamp("board score", playerId, best, score, credit);
    best = std::max(best, accepted);
    // Credit and credit_at are written together even when the score did not rise, or the same
    // milliseconds would be earned twice.
    c->Query(
        "INSERT INTO scores(board_id, player_id, value, credit, credit_at) VALUES(?, ?, ?, ?, ?) "
        "ON CONFLICT(board_id, player_id) DO UPDATE SET value = excluded.value, credit = excluded.credit, "
        "credit_at = excluded.credit_at",
        {board, playerId, best, credit, now});
    tx.Commit();
    return best;
}

std::vector<BoardScore> Store::TopScores(const std::string& board, int64_t count) {
    auto c = pool_->AcquireRead();
    // player_id breaks ties, so equal scores get different ranks in a stable order: two players
    // with 500 at the top are 1 and 2.
    auto rows = c->Query(
        "SELECT player_id, value FROM scores WHERE board_id = ? ORDER BY value DESC, player_id LIMIT ?",
        {board, count});
    std::vector<BoardScore> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        out.push_back({*rows[i][0], static_cast<int64_t>(i + 1), ToInt(rows[i][1])});
    return out;
}

// ---- sign-in service ----

std::string Store::UserForPlayer(const std::string& playerId) {
    auto c = pool_->Acquire();
    auto rows = c->Query("SELECT id FROM users WHERE player_id = ?", {playerId});
    if (!rows.empty()) return *rows[0][0];
    const std::string id = RandomHex(14);
    // Two requests may both find no user. The second insert then does nothing, and the read after
    // it returns the id that won, not necessarily the one made here.
    c->Query("INSERT INTO users(id, player_id, created_at) VALUES(?, ?, ?) ON CONFLICT(player_id) DO NOTHING",
             {id, playerId, Now()});
    return *c->Query("SELECT id FROM users WHERE player_id = ?", {playerId}).at(0)[0];
}

std::optional<std::string> Store::PlayerOfUser(const std::string& userId) {
    auto c = pool_->AcquireRead();
    auto rows = c->Query("SELECT player_id FROM users WHERE id = ?", {userId});
    if (rows.empty()) return std::nullopt;
    return *rows[0][0];
}

Session Store::CreateSession(const std::string& userId, int64_t lifetimeMs) {
    Session s{RandomHex(16), userId, RandomHex(32)};
    auto c = pool_->Acquire();
    c->Query(
        "INSERT INTO sessions(id, user_id, refresh_hash, previous_hash, expires_at) VALUES(?, ?, ?, NULL, ?)",
        {s.id, userId, Sha256Hex(s.refreshToken), Now() + lifetimeMs});
    return s;
}

// Swaps a refresh token for a new one on the same session id and sets the expiry to lifetimeMs
// from now. A token is good for one swap: its hash moves to previous_hash, where a second use is
// recognised.
std::optional<Session> Store::RotateRefresh(const std::string& refreshToken, int64_t lifetimeMs) {
    const std::string hash = Sha256Hex(refreshToken);
    auto c = pool_->Acquire();
    Transaction tx(*c);
    auto rows = c->Query(
        "SELECT id, user_id, expires_at FROM sessions WHERE refresh_hash = ?" + ForUpdate(c->dialect()),
        {hash});
    // Not a current token. If it is the one rotated out last, the session is deleted, which ends
    // the newer token too. Only one step is remembered: after A, B and C, using B ends the
    // session, while A is merely unknown.
    if (rows.empty()) {
        auto reused = c->Query("DELETE FROM sessions WHERE previous_hash = ? RETURNING id", {hash});
        if (!reused.empty()) LogWarning("a rotated refresh token was used again; its session is ended");
        // Needed although the call returns nothing: without it the delete would be rolled back.
        tx.Commit();
        return std::nullopt;
    }
    if (ToInt(rows[0][2]) <= Now()) {
        c->Query("DELETE FROM sessions WHERE id = ?", {*rows[0][0]});
        tx.Commit();
        return std::nullopt;
    }
    Session s{*rows[0][0], *rows[0][1], RandomHex(32)};
    c->Query("UPDATE sessions SET refresh_hash = ?, previous_hash = ?, expires_at = ? WHERE id = ?",
             {Sha256Hex(s.refreshToken), hash, Now() + lifetimeMs, s.id});
    tx.Commit();
    return s;
}

bool Store::SessionAlive(const std::string& sessionId, const std::string& userId) {
    auto c = pool_->AcquireRead();
    auto rows = c->Query("SELECT user_id, expires_at FROM sessions WHERE id = ?", {sessionId});
    return !rows.empty() && *rows[0][0] == userId && ToInt(rows[0][1]) > Now();
}

void Store::EndSession(const std::string& sessionId) {
    auto c = pool_->Acquire();
    c->Query("DELETE FROM sessions WHERE id = ?", {sessionId});
}

// ---- documents ----

std::optional<Document> Store::GetDocument(const std::string& id) {
    auto c = pool_->AcquireRead();
    auto rows = c->Query(std::string("SELECT ") + kDocColumns + " FROM leaderboards WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return RowToDocument(rows[0]);
}

// Merges a client's write into the stored row, or with `replace` also clears the name, costumes
// and scores it does not mention. The tier and the last-week fields survive both ways.
Document Store::WriteDocument(const std::string& id, const DocumentWrite& w, bool replace) {
    auto c = pool_->Acquire();
    Transaction tx(*c);
    const int64_t now = Now();
    auto rows = c->Query(std::string("SELECT ") + kDocColumns +
                             ", weekly_credit, all_time_credit, credit_at FROM leaderboards WHERE id = ?" +
                             ForUpdate(c->dialect()),
                         {id});
    const bool exists = !rows.empty();
    std::optional<std::string> name, costumes;
    std::optional<int64_t> tier = kDefaultTier, weekly, allTime, reset;
    double weeklyCredit = rules_.Allowance(), allTimeCredit = rules_.Allowance();
    if (exists) {
        const SqlRow& r = rows[0];
        name = r[1];
        tier = OptInt(r[2]);
        weekly = OptInt(r[3]);
        allTime = OptInt(r[4]);
        costumes = r[5];
        reset = OptInt(r[6]);
        // Both totals share credit_at, so the same earned amount is added to each.
        const double earned = rules_.PerMillisecond() * double(std::max<int64_t>(0, now - ToInt(r[13])));
        weeklyCredit = std::stod(*r[11]) + earned;
        allTimeCredit = std::stod(*r[12]) + earned;
    }
    // The tier is the weekly close's: a client writing another value (a stale copy) keeps the stored one.
    if (w.weeklyTier && *w.weeklyTier != *tier)
        LogInfo("document " + id + ": weeklyTier " + std::to_string(*w.weeklyTier) + " ignored, kept " +
                std::to_string(*tier));
    if (replace) {
        name.reset();
        costumes.reset();
    }
    if (w.playerName) name = *w.playerName;
    if (w.costumeIDs) costumes = nlohmann::json(*w.costumeIDs).dump();
    // A write can only clear the mark; CloseWeek is what sets it.
    if (w.isWeeklyReset) reset = 0;
    auto total = [&](const char* what, std::optional<int64_t>& stored, const std::optional<int64_t>& wanted,
                     double& credit) {
        // Unlike in ReportScore, a lower value replaces the stored one. Going from 300 down to 250
        // costs nothing, and going back to 300 spends 50 of credit. A replace without the score
        // stores NULL, which takes the document off the weekly list.
        if (wanted)
            stored = Clamp(what, id, stored.value_or(0), *wanted, credit);
        else if (replace)
            stored.reset();
    };
    total("weeklyScore", weekly, w.weeklyScore, weeklyCredit);
    total("allTimeScore", allTime, w.allTimeScore, allTimeCredit);
    if (exists) {
        // weekly_tier and the last_week columns are not in the list, so a client's write leaves
        // them to CloseWeek.
        c->Query(
            "UPDATE leaderboards SET player_name = ?, weekly_score = ?, all_time_score = ?, costume_ids = ?, "
            "is_weekly_reset = ?, weekly_credit = ?, all_time_credit = ?, credit_at = ?, updated_at = ? "
            "WHERE id = ?",
            {Opt(name), Opt(weekly), Opt(allTime), Opt(costumes), Opt(reset), weeklyCredit, allTimeCredit,
             now, now, id});
    } else {
        c->Query(
            "INSERT INTO leaderboards(id, player_name, weekly_tier, weekly_score, all_time_score, "
            "costume_ids, "
            "is_weekly_reset, weekly_credit, all_time_credit, credit_at, updated_at) VALUES(?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?)",
            {id, Opt(name), *tier, Opt(weekly), Opt(allTime), Opt(costumes), Opt(reset), weeklyCredit,
             allTimeCredit, now, now});
    }
    tx.Commit();
    // The stored row, as a read of it would give it.
    auto text = [](const std::optional<int64_t>& v) -> std::optional<std::string> {
        return v ? std::optional<std::string>(std::to_string(*v)) : std::nullopt;
    };
    // Must follow the order of kDocColumns, as RowToDocument reads it by index. The last-week
    // columns come from the row read above, which this write did not change.
    SqlRow after = {id, name, text(tier), text(weekly), text(allTime), costumes, text(reset)};
    for (int col = 7; col <= 10; ++col)
        after.push_back(exists ? rows[0][static_cast<std::size_t>(col)] : std::nullopt);
    return RowToDocument(after);
}

std::string Store::TopWeeklyJson(int64_t limit) {
    auto c = pool_->AcquireRead();
    // Scores of 0, as CloseWeek leaves them, are still listed; just NULL is left out.
    auto rows = c->Query(
        std::string("SELECT ") + kDocColumns +
            " FROM leaderboards WHERE weekly_score IS NOT NULL ORDER BY weekly_score DESC, id LIMIT ?",
        {limit});
    std::string out = "[";
    out.reserve(rows.size() * 200 + 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) out += ',';
        AppendDocumentJson(out, rows[i]);
    }
    out += ']';
    return out;
}

// ---- the weekly close ----

CloseResult Store::CloseWeek(int64_t week) {
    auto c = pool_->Acquire();
    Transaction tx(*c);
    // The lock lets plain reads go on but keeps writes to the table out, so the counts and both
    // updates see the same scores.
    if (c->dialect() == Dialect::postgres)
        c->ExecScript("LOCK TABLE leaderboards IN SHARE ROW EXCLUSIVE MODE");
    CloseResult result;
    // Inserting the week is the claim: its primary key lets one of several processes get a row
    // back. A failure further down rolls the claim back too, so the week can be closed again
    // later.
    auto mark = c->Query(
        "INSERT INTO weekly_closes(week, closed_at, ranked) VALUES(?, ?, 0) "
        "ON CONFLICT(week) DO NOTHING RETURNING week",
        {week, Now()});
    if (mark.empty()) return result;  // closed before: the transaction rolls back, nothing changes
    result.closed = true;
    // Players without points this week move one tier down; their last-week fields stay as they
    // were and no reset is marked, so no reward is offered for a week they did not play.
    result.idle =
        ToInt(c->Query("SELECT COUNT(*) FROM leaderboards WHERE COALESCE(weekly_score, 0) = 0").at(0)[0]);
    // Both counts come before the updates, since the ranking update sets the played scores to 0
    // and would make those players look idle.
    result.ranked = ToInt(c->Query("SELECT COUNT(*) FROM leaderboards WHERE weekly_score > 0").at(0)[0]);
    // Must run before the ranking update: afterwards the ranked players have score 0 too and would
    // also be moved down. Tier 10 is the lowest and stays.
    c->Query(
        "UPDATE leaderboards SET weekly_tier = CASE WHEN weekly_tier < 10 THEN weekly_tier + 1 ELSE 10 END "
        "WHERE COALESCE(weekly_score, 0) = 0");
    // Ranks by score with id breaking ties, overall and within the old tier, and splits the
    // ranking into ten tiers by integer division. With 25 ranked, places 1 to 3 get tier 1 (20 /
    // 25 = 0), place 4 gets 2 and place 25 gets 10 (240 / 25 = 9). With 4 ranked the tiers are 1,
    // 3, 6 and 8. The CTE reads the old tier and score before they are overwritten.
    c->Query(
        "WITH ranked AS ("
        " SELECT id, weekly_tier AS old_tier, weekly_score AS score,"
        "  ROW_NUMBER() OVER (ORDER BY weekly_score DESC, id) AS pos,"
        "  ROW_NUMBER() OVER (PARTITION BY weekly_tier ORDER BY weekly_score DESC, id) AS tier_pos,"
        "  COUNT(*) OVER () AS n"
        " FROM leaderboards WHERE weekly_score > 0) "
        "UPDATE leaderboards SET last_week_tier = ranked.old_tier, last_week_tier_position = ranked.tier_pos,"
        " last_week_position = ranked.pos, last_week_score = ranked.score,"
        " weekly_tier = 1 + ((ranked.pos - 1) * 10) / ranked.n, is_weekly_reset = 1, weekly_score = 0 "
        "FROM ranked WHERE leaderboards.id = ranked.id");
    c->Query("UPDATE weekly_closes SET ranked = ? WHERE week = ?", {result.ranked, week});
    tx.Commit();
    return result;
}

bool Store::IsWeekClosed(int64_t week) {
    auto c = pool_->AcquireRead();
    return !c->Query("SELECT week FROM weekly_closes WHERE week = ?", {week}).empty();
}

std::optional<int64_t> Store::LastClosedWeek() {
    auto c = pool_->AcquireRead();
    auto rows = c->Query("SELECT MAX(week) FROM weekly_closes");
    // MAX over an empty table still returns one row, holding NULL.
    if (rows.empty() || !rows[0][0]) return std::nullopt;
    return ToInt(rows[0][0]);
}

// ---- push messaging ----

Device Store::RegisterDevice(const std::string& platform) {
    Device d{"d" + RandomHex(12), RandomHex(32)};
    auto c = pool_->Acquire();
    c->Query("INSERT INTO devices(id, token_hash, platform, next_seq, created_at) VALUES(?, ?, ?, 1, ?)",
             {d.id, Sha256Hex(d.token), platform, Now()});
    return d;
}

DeviceCheck Store::CheckDeviceToken(const std::string& deviceId, const std::string& token) {
    auto c = pool_->AcquireRead();
    // Looked up by token rather than by id, so a token of another device can be told from an
    // unknown one.
    auto rows = c->Query("SELECT id FROM devices WHERE token_hash = ?", {Sha256Hex(token)});
    if (rows.empty()) return DeviceCheck::unknown;
    return *rows[0][0] == deviceId ? DeviceCheck::ok : DeviceCheck::wrongDevice;
}

PushQueued Store::QueuePush(const PushSend& m, int64_t maxPending, std::string& messageId) {
    auto c = pool_->Acquire();
    Transaction tx(*c);
    // Locking the device row makes sends to one device take turns, so the pending count holds and
    // no two get the same seq.
    auto dev = c->Query("SELECT next_seq FROM devices WHERE id = ?" + ForUpdate(c->dialect()), {m.deviceId});
    if (dev.empty()) return PushQueued::unknownDevice;
    const int64_t pending =
        ToInt(c->Query("SELECT COUNT(*) FROM push_messages WHERE device_id = ?", {m.deviceId}).at(0)[0]);
    // With maxPending 100, a message is accepted at 99 waiting and refused at 100. Nothing has
    // been written yet, so the rollback loses nothing.
    if (pending >= maxPending) return PushQueued::full;
    const int64_t seq = ToInt(dev[0][0]);
    messageId = "m" + RandomHex(12);
    // The counter lives on the device, not in the messages, so numbers are not reused after
    // TakePush deletes the rows.
    c->Query("UPDATE devices SET next_seq = ? WHERE id = ?", {seq + 1, m.deviceId});
    c->Query(
        "INSERT INTO push_messages(device_id, seq, id, sender, title, body, data, sent_at) VALUES(?, ?, ?, "
        "?, ?, ?, ?, ?)",
        {m.deviceId, seq, messageId, m.from, m.title, m.body, m.dataJson, Now()});
    tx.Commit();
    return PushQueued::queued;
}

std::vector<nlohmann::ordered_json> Store::TakePush(const std::string& deviceId, int64_t limit) {
    auto c = pool_->Acquire();
    Transaction tx(*c);
    // Reads the oldest messages and deletes them in the same transaction, so a message is handed
    // out once and is gone when this returns.
    auto rows = c->Query(
        "SELECT seq, id, sender, title, body, data, sent_at FROM push_messages WHERE device_id = ? "
        "ORDER BY seq LIMIT ?" +
            ForUpdate(c->dialect()),
        {deviceId, limit});
    std::vector<nlohmann::ordered_json> out;
    for (const auto& r : rows) {
        auto data = nlohmann::ordered_json::parse(*r[5], nullptr, false);
        out.push_back({{"messageId", *r[1]},
                       {"from", *r[2]},
                       {"title", *r[3]},
                       {"body", *r[4]},
                       {"data", data.is_object() ? data : nlohmann::ordered_json::object()},
                       {"sentAt", ToInt(r[6])}});
    }
    // The last row has the highest seq. With 4, 5 and 6 waiting and a limit of 2, 4 and 5 are
    // returned, everything up to 5 is deleted and 6 waits for the next call.
    if (!rows.empty())
        c->Query("DELETE FROM push_messages WHERE device_id = ? AND seq <= ?",
                 {deviceId, ToInt(rows.back()[0])});
    tx.Commit();
    return out;
}

// ---- analytics ----

IngestResult Store::IngestBatch(const std::string& deviceId, const AnalyticsBatch& b, int64_t bytes,
                                const IngestLimits& limits) {
    auto c = pool_->Acquire();
    Transaction tx(*c);
    const int64_t now = Now();
    // The day comes from the store's clock, not from the batch's ts, so a device with a wrong
    // clock cannot move its use to another day.
    const int64_t day = now / 86'400'000;
    // Checked before the quota, so a batch sent again is reported as a duplicate and neither
    // refused nor charged twice.
    if (!c->Query("SELECT batch FROM analytics_batches WHERE device_id = ? AND batch = ? AND ts = ?",
                  {deviceId, b.batch, b.ts})
             .empty())
        return IngestResult::duplicate;
    auto use = c->Query(
        "SELECT bytes, events FROM analytics_usage WHERE day = ? AND device_id = ?" + ForUpdate(c->dialect()),
        {day, deviceId});
    const int64_t usedBytes = use.empty() ? 0 : ToInt(use[0][0]);
    const int64_t usedEvents = use.empty() ? 0 : ToInt(use[0][1]);
    const auto events = static_cast<int64_t>(b.events);
    // Reaching a limit exactly is allowed: with a limit of 1000 bytes and 900 used, 100 more are
    // stored and 101 are refused. A refused batch does not count towards the use.
    if (usedBytes + bytes > limits.bytesPerDeviceDay || usedEvents + events > limits.eventsPerDeviceDay)
        return IngestResult::overQuota;
    // The first batch of a day inserts the row, later ones add to it. The table name is needed
    // because a bare `bytes` would be ambiguous to PostgreSQL.
    c->Query(
        "INSERT INTO analytics_usage(day, device_id, bytes, events) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(day, device_id) DO UPDATE SET bytes = analytics_usage.bytes + excluded.bytes, "
        "events = analytics_usage.events + excluded.events",
        {day, deviceId, bytes, events});
    c->Query(
        "INSERT INTO analytics_batches(day, device_id, batch, ts, received_at, event_count, events) "
        "VALUES(?, ?, ?, ?, ?, ?, ?)",
        {day, deviceId, b.batch, b.ts, now, events, b.eventsJson});
    tx.Commit();
    return IngestResult::stored;
}

Store::DaySummary Store::AnalyticsDay(int64_t day) {
    auto c = pool_->AcquireRead();
    // Without GROUP BY this gives one row even for a day without batches; COALESCE turns its NULL
    // sum into 0.
    auto r = c->Query(
        "SELECT COUNT(*), COALESCE(SUM(event_count), 0), COUNT(DISTINCT device_id) FROM analytics_batches "
        "WHERE day = ?",
        {day});
    return {ToInt(r.at(0)[0]), ToInt(r.at(0)[1]), ToInt(r.at(0)[2])};
}

// ---- demo players ----

int Store::SeedDemoPlayers(int count, const std::vector<std::string>& names, const std::string& board,
                           uint64_t seed) {
    if (count <= 0 || names.empty()) return 0;
    auto c = pool_->Acquire();
    Transaction tx(*c);
    // `count` is the total to reach, not a number to add: with 30 present and 50 asked, demo-30 to
    // demo-49 are made and 20 is returned. This relies on the existing ids running from 0 without
    // gaps.
    const int64_t have = ToInt(c->Query("SELECT COUNT(*) FROM players WHERE id LIKE 'demo-%'").at(0)[0]);
    // Mixing in the present count gives a later top-up other draws than the first run, while the
    // same seed and count repeat them.
    std::mt19937_64 rng(seed + static_cast<uint64_t>(have));
    auto draw = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
    const int64_t now = Now();
    int made = 0;
    for (int64_t i = have; i < count; ++i, ++made) {
        const std::string id = "demo-" + std::to_string(i);
        const std::string& name = names[static_cast<std::size_t>(i) % names.size()];
        // A few strong players and a long tail, as real boards look.
        const int64_t weekly = static_cast<int64_t>(std::pow(double(draw(0, 1000)) / 1000.0, 2.0) * 3000.0);
        // The square above pulls scores down: a draw of 500 gives 0.25 * 3000 = 750, a quarter of
        // the top. The all-time total is never below the weekly one.
        const int64_t allTime = weekly + draw(0, 60000);
        const std::string costume =
            nlohmann::json({draw(0, 17), draw(0, 17), draw(0, 17), draw(0, 3)}).dump();
        c->Query("INSERT INTO players(id, display_name, device_key_hash, created_at) VALUES(?, ?, '', ?)",
                 {id, name, now});
        // Both credits start at 0, so the seeded totals cannot rise before time has earned some.
        c->Query(
            "INSERT INTO leaderboards(id, player_name, weekly_tier, weekly_score, all_time_score, "
            "costume_ids, "
            "is_weekly_reset, weekly_credit, all_time_credit, credit_at, updated_at) VALUES(?, ?, ?, ?, ?, "
            "?, 0, 0, 0, ?, ?)",
            {id, name, draw(1, 10), weekly, allTime, costume, now, now});
        c->Query("INSERT INTO scores(board_id, player_id, value, credit, credit_at) VALUES(?, ?, ?, 0, ?)",
                 {board, id, allTime, now});
    }
    tx.Commit();
    return made;
}

}  // namespace srv
