#pragma once
// The storage seam: one SQL connection interface with an SQLite and a PostgreSQL implementation.
// Statements use `?` placeholders and are prepared once per connection; values are always bound,
// never spliced into the text.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace srv {

using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;

struct SqlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Dialect { sqlite, postgres };

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual Dialect dialect() const = 0;
    // Runs one statement and returns its rows as texts (NULL = nullopt). Throws SqlError.
    virtual std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // Runs a script of statements without parameters (schema).
    virtual void ExecScript(const std::string& sql) = 0;
    // Begins a write transaction (SQLite: IMMEDIATE, so writers queue instead of failing later).
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

// A fixed set of connections handed out one at a time. SQLite: one writer connection (writes are
// serial in SQLite anyway, so they queue here instead of in its busy loop) and a set of readers,
// which WAL lets run beside the writer; PostgreSQL: one pool for both, a connection per worker.
class SqlPool {
public:
    class Lease {
    public:
        Lease(SqlPool& pool, std::unique_ptr<SqlConnection> c, bool reader)
            : pool_(&pool), conn_(std::move(c)), reader_(reader) {}
        Lease(Lease&& o) noexcept : pool_(o.pool_), conn_(std::move(o.conn_)), reader_(o.reader_) {}
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (conn_) pool_->Release(std::move(conn_), reader_);
        }
        SqlConnection* operator->() { return conn_.get(); }
        SqlConnection& operator*() { return *conn_; }

    private:
        SqlPool* pool_;
        std::unique_ptr<SqlConnection> conn_;
        bool reader_;
    };

    virtual ~SqlPool() = default;
    // A connection for transactions and writes.
    virtual Lease Acquire() = 0;
    // A connection for single read-only statements.
    virtual Lease AcquireRead() = 0;
    virtual Dialect dialect() const = 0;

protected:
    virtual void Release(std::unique_ptr<SqlConnection> c, bool reader) = 0;
};

// Opens `url`: "postgres://…" or "postgresql://…" for PostgreSQL, anything else is an SQLite file
// path. `connections` matters for PostgreSQL only.
std::unique_ptr<SqlPool> OpenSqlPool(const std::string& url, int connections);

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(SqlConnection& c) : c_(c) { c_.Begin(); }
    ~Transaction() {
        if (!done_) {
            try {
                c_.Rollback();
            } catch (...) {
            }
        }
    }
    void Commit() {
        c_.Commit();
        done_ = true;
    }

private:
    SqlConnection& c_;
    bool done_ = false;
};

inline int64_t ToInt(const std::optional<std::string>& v, int64_t fallback = 0) {
    return v ? std::stoll(*v) : fallback;
}

}  // namespace srv
