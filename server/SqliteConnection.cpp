/*
 * Runs SQL against one SQLite file through a handle with its own cache of prepared statements.
 * Query finds or prepares the statement, binds the values, steps through the rows and returns the
 * columns as text; scripts and the transaction commands go through sqlite3_exec instead. The
 * handle is opened without SQLite's own mutex, so only one thread may use a connection at a time.
 */
#include <sqlite3.h>

#include <unordered_map>

#include "server/Sql.h"

namespace srv {

namespace {

class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path) {
        // Memory statistics take a global mutex on every allocation: off, before SQLite starts.
        static const int configured = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); }();
        (void)configured;
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails: it holds the message,
            // which is copied first, and still needs closing.
            const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw SqlError("cannot open " + path + ": " + msg);
        }
        sqlite3_busy_timeout(db_, 10000);
        // Each connection keeps up to 16 MiB of pages.
        ExecScript(
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
            " PRAGMA cache_size=-16384;");
    }
    ~SqliteConnection() override {
        // Statements go first, because sqlite3_close refuses to close a handle that still has
        // some.
        for (auto& [sql, st] : cache_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    Dialect dialect() const override { return Dialect::sqlite; }

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* st = Prepare(sql);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite counts placeholders from 1.
            const int idx = static_cast<int>(i + 1);
            const SqlValue& v = params[i];
            if (std::holds_alternative<int64_t>(v))
                sqlite3_bind_int64(st, idx, std::get<int64_t>(v));
            else if (std::holds_alternative<double>(v))
                sqlite3_bind_double(st, idx, std::get<double>(v));
            else if (std::holds_alternative<std::string>(v)) {
                const auto& s = std::get<std::string>(v);
                sqlite3_bind_text(st, idx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            } else
                sqlite3_bind_null(st, idx);
        }
        std::vector<SqlRow> rows;
        for (;;) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                // Copied before the reset, as later calls on the handle may replace the text.
                const std::string msg = sqlite3_errmsg(db_);
                sqlite3_reset(st);
                throw SqlError("sqlite: " + msg);
            }
            const int n = sqlite3_column_count(st);
            SqlRow row(static_cast<std::size_t>(n));
            for (int c = 0; c < n; ++c) {
                // The type is asked before the text: sqlite3_column_text may convert the value,
                // after which the type is undefined. A NULL column stays nullopt.
                if (sqlite3_column_type(st, c) == SQLITE_NULL) continue;
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                row[static_cast<std::size_t>(c)] =
                    std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
            }
            rows.push_back(std::move(row));
        }
        sqlite3_reset(st);
        return rows;
    }

    void ExecScript(const std::string& sql) override {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string msg = err ? err : "error";
            // The message is SQLite's allocation; freeing null is harmless.
            sqlite3_free(err);
            throw SqlError("sqlite: " + msg);
        }
    }
    void Begin() override { ExecScript("BEGIN IMMEDIATE"); }
    void Commit() override { ExecScript("COMMIT"); }
    void Rollback() override { ExecScript("ROLLBACK"); }

private:
    // Keyed by the full text and kept until the connection closes, so values belong in
    // placeholders: spliced in, each new value would add a statement.
    sqlite3_stmt* Prepare(const std::string& sql) {
        auto it = cache_.find(sql);
        if (it != cache_.end()) return it->second;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            throw SqlError(std::string("sqlite prepare: ") + sqlite3_errmsg(db_));
        cache_.emplace(sql, st);
        return st;
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path) {
    return std::make_unique<SqliteConnection>(path);
}

}  // namespace srv
