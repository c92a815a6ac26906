/*
 * Keeps preferences in one SQLite table, with prepared statements that live as long as the
 * connection. Open checks the file before writing to it and then settles on one of several
 * outcomes: the file as it is, a new file, a new file after the old one was moved aside, or a
 * database in memory. Rows are carried over from the old file only when the failure counted as
 * damage. Afterwards each read or write binds its values, goes through Run and logs a failure
 * instead of passing it to the caller. A null stmts_ means there is no usable database, and reads
 * then give defaults while writes do nothing.
 */
#include "engine/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PrefSalvage.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Stamped into the file header, so a database of something else is never taken for ours.
constexpr int32_t kApplicationId = 0x50475066;  // "PGPf"
// Must equal the user_version number in kCreateSchema, which no assertion ties to it. If only one
// of them changed, a store would be created normally and then refused by TryOpen at the next
// start.
constexpr int kSchemaVersion = 1;
// These two numbers are stored in the type column, repeated in the table's CHECK and expected by
// PrefSalvage, so changing one here alone breaks existing files.
constexpr int kTypeInt = 0;
constexpr int kTypeText = 1;
// Texts longer than this are refused rather than handed to SQLite with a truncated length.
constexpr size_t kMaxTextBytes = 100'000'000;

// One transaction, so a process killed while creating the file leaves either nothing or a
// complete, stamped store.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL CHECK (type IN (0, 1)),"
    "  value NOT NULL"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1346850918;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// The SQL text has to spell the id in decimal; this keeps it equal to the constant that TryOpen
// compares with.
static_assert(kApplicationId == 1346850918);

// SQLite appends these suffixes to the database path for its log, shared-memory index and rollback
// journal. They must travel with the database under the same base name.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Extended result codes carry the primary code in their low byte, so the mask is needed before
// comparing. For example, 261 (SQLITE_BUSY_RECOVERY) & 0xff is 5, which is SQLITE_BUSY.
bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so text must stay alive
// and unchanged until Run has cleared the bindings.
int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    if (text.size() > kMaxTextBytes) return SQLITE_TOOBIG;
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs a bound statement to the end, calling onRow for each row, then resets it.
// Returns SQLITE_DONE on success; otherwise the error code with its message in error.
template <typename OnRow>
int Run(sqlite3* db, sqlite3_stmt* stmt, int bindRc, std::string& error, OnRow&& onRow) {
    // A failed bind skips the step loop and is returned as it came, so callers can pass the result
    // of binding straight in and check one code.
    int rc = bindRc;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) onRow(stmt);
    }
    // A bind error is worded from its code because BindText can refuse a text without calling
    // SQLite, and the connection would then hold no message about it. The message is copied before
    // the reset below, which may change the connection's error state.
    if (rc != SQLITE_DONE) error = bindRc != SQLITE_OK ? sqlite3_errstr(bindRc) : sqlite3_errmsg(db);
    // The statements are shared between calls: the reset ends the read or write this one had open
    // and allows new bindings, and clearing drops pointers to the caller's strings.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

// The first column of the first row of sql as text (pragmas and counts).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    bool first = true;
    // Later rows are stepped over, not stored, so an error after the first row is still noticed.
    // Success comes back as SQLITE_OK, unlike Run's SQLITE_DONE.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!first) continue;
        first = false;
        if (auto* text = sqlite3_column_text(stmt, 0))
            out.assign(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    std::string text;
    int rc = QueryText(db, sql, text);
    // An empty text counts as 0, since stoll throws when it finds no number. Use this only with
    // queries whose result is an integer.
    if (rc == SQLITE_OK) out = text.empty() ? 0 : std::stoll(text);
    return rc;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling symbolic link still counts as taken.
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames path (and its journal companions) to the first free "<path>.corrupt-<n>".
// Returns the new name, or "" with error filled when it could not be moved.
std::string MoveAside(const std::string& path, std::string& error) {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        bool taken = Exists(aside);
        // The companion names must be free too, or a leftover log from an earlier move could end
        // up beside the wrong database. If "x.corrupt-1-wal" alone exists, the file goes to
        // "x.corrupt-2".
        for (auto* suffix : kCompanions) taken = taken || Exists(aside + suffix);
        if (!taken) break;
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    // A journal left behind would be replayed into the new file, so it goes too, one way or another.
    for (auto* suffix : kCompanions) {
        std::string companion = path + suffix;
        if (!Exists(companion)) continue;
        // Keeping the suffix matters beyond tidiness: PrefSalvage::Read looks for the log at the
        // moved file's name plus "-wal".
        fs::rename(companion, aside + suffix, ec);
        if (ec) fs::remove_all(companion, ec);
        // Here the database itself has already been renamed. The empty result still makes Replace
        // fall back to memory, so no new file is started beside the stale companion.
        if (ec) {
            error = "cannot move or remove " + companion + ": " + ec.message();
            return "";
        }
    }
    return aside;
}

}  // namespace

// Owns the prepared statements of one connection. Each pointer is null until Prepare fills it, and
// finalizing null does nothing, so an object whose Prepare stopped halfway can be destroyed like
// any other.
struct SqlitePrefStore::Statements {
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        for (auto* stmt : {has, get, set, remove, removeAll}) sqlite3_finalize(stmt);
    }
    // Prepares every statement; returns the first failure.
    int Prepare(sqlite3* db) {
        struct Entry {
            sqlite3_stmt** stmt;
            const char* sql;
        };
        const Entry entries[] = {
            {&has, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&get, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&set,
             "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
        };
        for (auto& entry : entries) {
            int rc = sqlite3_prepare_v3(db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.stmt, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }
};

// Only stores its arguments; the database is opened by Open, which can then react to a failure by
// trying something else on the same object.
SqlitePrefStore::SqlitePrefStore(Key, std::string path, Options options)
    : path_(std::move(path)), options_(options) {}

SqlitePrefStore::~SqlitePrefStore() {
    Close();
}

// Returns a store object in every case, so callers learn how it went from the outcome, not from a
// null pointer. A locked file is left in place; other failures go to Replace.
std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, Options options) {
    auto store = std::make_unique<SqlitePrefStore>(Key{}, path, options);
    std::string reason;
    bool busy = false, damaged = false;
    if (store->TryOpen(path.c_str(), reason, busy, damaged)) {
        if (store->outcome_ == Outcome::Created) Log::Info("Preference store created at {}", path);
        return store;
    }
    if (busy) {
        // Another process holds the file: it is not ours to move.
        Log::Error(
            "Preference store {} is locked by another process ({}); this run keeps its preferences in memory",
            path, reason);
        store->OpenInMemory();
        return store;
    }
    store->Replace(reason, damaged);
    return store;
}

// Opens and checks file, filling db_, stmts_ and outcome_ on success. On failure everything is
// closed again, reason says why, and the two flags steer the caller: busy means leave the file
// alone, damaged means its rows are worth salvaging.
bool SqlitePrefStore::TryOpen(const char* file, std::string& reason, bool& busy, bool& damaged) {
    busy = false;
    damaged = false;
    int rc = sqlite3_open_v2(file, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const std::string& what, int code) {
        // The message has to be read before Close, which drops the connection it belongs to. An
        // open that failed can still have produced a handle, and Close releases that as well.
        reason = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        busy = IsBusy(code);
        const int primary = code & 0xff;
        // SQLITE_ERROR is in this list because a file with our stamps but without the expected
        // table or columns fails that way when the statements are prepared.
        damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR ||
                  primary == SQLITE_IOERR;
        Close();
        return false;
    };
    if (rc != SQLITE_OK) return fail("cannot open", rc);
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to two seconds for another connection's lock before a call gives up with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
    // Until the file is known to be ours, closing must not fold its journal into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite may open a write-protected file read-only even when asked for read-write, so a
    // successful open does not prove that writes will work.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "it can only be opened read-only";
        Close();
        return false;
    }

    // Everything is read and checked before the first write, so a file that is not ours stays as it was.
    std::string text;
    if ((rc = QueryText(db_, "PRAGMA quick_check", text)) != SQLITE_OK) return fail("cannot read", rc);
    // quick_check answers with the single row "ok" or with rows describing problems, of which
    // QueryText keeps the first for the reason.
    if (text != "ok") {
        reason = "damaged (" + text + ")";
        damaged = true;
        Close();
        return false;
    }
    int64_t applicationId = 0, version = 0, objects = 0;
    if ((rc = QueryInt(db_, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (rc = QueryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryInt(db_, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK)
        return fail("cannot read its header", rc);
    // A file just created by the open call has both numbers 0 and no schema objects. All three are
    // needed: an unrelated database with one table and no stamps gives 0, 0 and 1, so it is
    // refused below instead of being filled with our table.
    const bool empty = applicationId == 0 && version == 0 && objects == 0;
    if (!empty && (applicationId != kApplicationId || version != kSchemaVersion)) {
        reason = "not a preference store (application id " + std::to_string(applicationId) + ", version " +
                 std::to_string(version) + ")";
        Close();
        return false;
    }
    stmts_ = std::make_unique<Statements>();
    // Preparing also checks the layout, as it fails when the table or a column is missing. An
    // empty file has no table yet, so its statements wait until the schema has been created.
    if (!empty && (rc = stmts_->Prepare(db_)) != SQLITE_OK) return fail("wrong layout", rc);

    if ((rc = QueryText(db_, "PRAGMA journal_mode = WAL", text)) != SQLITE_OK)
        return fail("cannot configure", rc);
    if (std::string_view(file) != ":memory:" && text != "wal")
        Log::Warning("Preference store {} runs in journal mode '{}' (WAL unavailable)", file, text);
    if ((rc = Exec(options_.sync == Sync::Full ? "PRAGMA synchronous = FULL"
                                               : "PRAGMA synchronous = NORMAL")) != SQLITE_OK)
        return fail("cannot configure", rc);
    if (empty) {
        if ((rc = Exec(kCreateSchema)) != SQLITE_OK) {
            // Copied first because the rollback replaces the connection's message. The rollback is
            // needed since sqlite3_exec stops at the failing statement and can leave the
            // transaction open.
            std::string error = sqlite3_errmsg(db_);
            Exec("ROLLBACK");
            reason = "cannot create the store: " + error;
            busy = IsBusy(rc);
            Close();
            return false;
        }
        if ((rc = stmts_->Prepare(db_)) != SQLITE_OK) return fail("cannot prepare", rc);
    }
    // The file has now passed every check, so closing may fold the log into it again.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    outcome_ = empty ? Outcome::Created : Outcome::Opened;
    return true;
}

// Runs after a failed open that was not caused by a lock. It moves the old file away, opens a
// fresh one at the same path and, for damage only, copies the readable rows across. Whenever one
// of the moves or the second open fails, the run continues in memory.
void SqlitePrefStore::Replace(const std::string& reason, bool damaged) {
    Close();
    // With nothing at the path, for instance because its directory is missing, there is nothing to
    // move and a second try would meet the same obstacle.
    if (!Exists(path_)) {
        Log::Error("Preference store {} cannot be used ({}); this run keeps its preferences in memory", path_,
                   reason);
        OpenInMemory();
        return;
    }
    std::string moveError;
    std::string aside = MoveAside(path_, moveError);
    movedAsideTo_ = aside;
    if (aside.empty()) {
        Log::Error(
            "Preference store {} is unusable ({}) and cannot be moved aside ({}); this run keeps its "
            "preferences in memory",
            path_, reason, moveError);
        OpenInMemory();
        return;
    }
    std::string again;
    bool busy = false, unused = false;
    if (!TryOpen(path_.c_str(), again, busy, unused)) {
        Log::Error(
            "Preference store {} was unusable ({}); moved it to {} but cannot start a new one ({}); this run "
            "keeps its preferences in memory",
            path_, reason, aside, again);
        OpenInMemory();
        return;
    }
    // Overwrites the Created that TryOpen has just set, so the lost or salvaged old file stays
    // visible in the outcome.
    outcome_ = Outcome::Replaced;
    if (!damaged) {
        Log::Error("Preference store {} was unusable ({}); moved it to {} and started an empty store", path_,
                   reason, aside);
        return;
    }
    // Comes before the log line because that line reports the count set here.
    CarryOver(aside);
    Log::Error("Preference store {} was damaged ({}); moved it to {} and carried {} readable rows into a new store",
               path_, reason, aside, carriedOver_);
}

// Needs the new store to be open, as it writes through the same upsert statement as normal writes.
// One transaction covers all rows, which avoids a commit for each of them.
void SqlitePrefStore::CarryOver(const std::string& aside) {
    const PrefSalvage::Result salvaged = PrefSalvage::Read(aside);
    if (salvaged.conflicts > 0)
        Log::Warning("Preference store {}: {} keys were found more than once in the damaged file; kept the newest",
                     path_, salvaged.conflicts);
    if (salvaged.rows.empty() || !stmts_) return;
    if (Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        Log::Error("Preference store {}: cannot carry the salvaged rows over: {}", path_, sqlite3_errmsg(db_));
        return;
    }
    size_t written = 0;
    for (const auto& row : salvaged.rows) {
        sqlite3_stmt* stmt = stmts_->set;
        int rc = BindText(stmt, 1, row.key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, row.isText ? kTypeText : kTypeInt);
        if (rc == SQLITE_OK) rc = row.isText ? BindText(stmt, 3, row.text) : sqlite3_bind_int(stmt, 3, row.number);
        std::string error;
        // A row that fails is not counted and the loop goes on, so one bad row does not cost the
        // others.
        if (Run(db_, stmt, rc, error, [](sqlite3_stmt*) {}) == SQLITE_DONE) ++written;
    }
    if (Exec("COMMIT") != SQLITE_OK) {
        Log::Error("Preference store {}: cannot commit the salvaged rows: {}", path_, sqlite3_errmsg(db_));
        Exec("ROLLBACK");
        return;
    }
    // Set only after the commit, so rows that were rolled back are never reported as carried over.
    carriedOver_ = written;
}

void SqlitePrefStore::OpenInMemory() {
    Close();
    std::string reason;
    bool busy = false, damaged = false;
    if (!TryOpen(":memory:", reason, busy, damaged))
        Log::Error("Preference store cannot even start in memory: {}", reason);
    // Set even when the open failed, and it replaces the Created that TryOpen gives an empty
    // database. In the failed case stmts_ is null and the store answers with defaults.
    outcome_ = Outcome::InMemory;
}

void SqlitePrefStore::Close() {
    // Statements go first: sqlite3_close_v2 would otherwise keep the connection alive until the
    // last one is finalized. Both members end up null, so calling this repeatedly does no harm.
    stmts_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SqlitePrefStore::Exec(const char* sql) const {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

void SqlitePrefStore::Failed(const char* what, const std::string& key, const std::string& error) const {
    // A file damaged while in use is left for the next launch, whose open check moves it aside.
    Log::Error("Preference store {}: {} '{}' failed: {}", path_, what, key, error);
}

bool SqlitePrefStore::HasKey(const std::string& key) const {
    if (!stmts_) return false;
    bool found = false;
    std::string error;
    // Run must return before the shared statement is used again, so the callback only records that
    // a row came.
    int rc =
        Run(db_, stmts_->has, BindText(stmts_->has, 1, key), error, [&](sqlite3_stmt*) { found = true; });
    if (rc != SQLITE_DONE) Failed("looking up", key, error);
    return found;
}

int32_t SqlitePrefStore::GetInt(const std::string& key, int32_t defaultValue) const {
    if (!stmts_) return defaultValue;
    int32_t result = defaultValue;
    std::string error;
    int rc = Run(db_, stmts_->get, BindText(stmts_->get, 1, key), error, [&](sqlite3_stmt* stmt) {
        // The value column has no declared type, so SQLite keeps whatever was bound. Both the type
        // number and the actual storage class must therefore agree before the value is used.
        if (sqlite3_column_int(stmt, 0) != kTypeInt || sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return;
        // Read as 64 bits so the range can be checked; a 32-bit read would cut 4294967297 down to
        // 1 instead of giving the default.
        int64_t value = sqlite3_column_int64(stmt, 1);
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
            result = static_cast<int32_t>(value);
    });
    if (rc != SQLITE_DONE) Failed("reading", key, error);
    return result;
}

PrefType SqlitePrefStore::TypeOf(const std::string& key) const {
    if (!stmts_) return PrefType::None;
    // Stays None when no row comes, whether the key is missing or the look-up failed; a failure is
    // also logged.
    PrefType result = PrefType::None;
    std::string error;
    int rc = Run(db_, stmts_->get, BindText(stmts_->get, 1, key), error, [&](sqlite3_stmt* stmt) {
        const int type = sqlite3_column_int(stmt, 0);
        const int stored = sqlite3_column_type(stmt, 1);
        if (type == kTypeText && stored == SQLITE_TEXT) {
            result = PrefType::Text;
        } else if (type == kTypeInt && stored == SQLITE_INTEGER) {
            const int64_t value = sqlite3_column_int64(stmt, 1);
            result = value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()
                         ? PrefType::Int
                         : PrefType::Unreadable;
        } else {
            // Covers a type number that disagrees with what is stored, such as type 0 beside a
            // text.
            result = PrefType::Unreadable;
        }
    });
    if (rc != SQLITE_DONE) Failed("looking up", key, error);
    return result;
}

std::string SqlitePrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    if (!stmts_) return defaultValue;
    std::string result = defaultValue;
    std::string error;
    int rc = Run(db_, stmts_->get, BindText(stmts_->get, 1, key), error, [&](sqlite3_stmt* stmt) {
        if (sqlite3_column_int(stmt, 0) != kTypeText || sqlite3_column_type(stmt, 1) != SQLITE_TEXT) return;
        const unsigned char* text = sqlite3_column_text(stmt, 1);
        // The length comes from the byte count, not from a terminator, so a text containing zero
        // bytes survives. The bytes are copied here because SQLite's pointer is only good until
        // the statement moves on.
        result.assign(reinterpret_cast<const char*>(text),
                      static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    });
    if (rc != SQLITE_DONE) Failed("reading", key, error);
    return result;
}

void SqlitePrefStore::SetInt(const std::string& key, int32_t value) {
    Write(key, kTypeInt, value, nullptr);
}

void SqlitePrefStore::SetString(const std::string& key, const std::string& value) {
    Write(key, kTypeText, 0, &value);
}

// A non-null text selects the text value and intValue is ignored; otherwise intValue is stored.
// The upsert sets type and value together, so a key that changes type never keeps the old type
// number.
void SqlitePrefStore::Write(const std::string& key, int type, int32_t intValue, const std::string* text) {
    if (!stmts_) return;
    sqlite3_stmt* stmt = stmts_->set;
    // Each bind runs only if the one before it worked, so rc holds the first failure and Run skips
    // the write.
    int rc = BindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, type);
    if (rc == SQLITE_OK) rc = text ? BindText(stmt, 3, *text) : sqlite3_bind_int(stmt, 3, intValue);
    std::string error;
    // Autocommit: the row is in the journal (and the journal in the OS) when this returns.
    if (Run(db_, stmt, rc, error, [](sqlite3_stmt*) {}) != SQLITE_DONE) Failed("writing", key, error);
}

void SqlitePrefStore::DeleteKey(const std::string& key) {
    if (!stmts_) return;
    std::string error;
    // Deleting a key that does not exist also ends in SQLITE_DONE, so it is not reported as a
    // failure.
    int rc = Run(db_, stmts_->remove, BindText(stmts_->remove, 1, key), error, [](sqlite3_stmt*) {});
    if (rc != SQLITE_DONE) Failed("deleting", key, error);
}

void SqlitePrefStore::DeleteAll() {
    if (!stmts_) return;
    std::string error;
    // The statement has no parameters, hence the fixed SQLITE_OK. Only rows go; the table and the
    // header stamps stay, so the file is still recognised at the next open.
    int rc = Run(db_, stmts_->removeAll, SQLITE_OK, error, [](sqlite3_stmt*) {});
    if (rc != SQLITE_DONE) Failed("deleting", "every key", error);
}

}  // namespace eng
