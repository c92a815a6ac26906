/*
 * Implements SqlConnection on libpq. Query prepares a statement on first use, sends the parameters
 * as text and copies the rows into strings; scripts and transaction commands go through ExecScript
 * instead. Failures are thrown as SqlError, carrying the SQLSTATE once connected. A connection
 * holds one PGconn and its own statement names, so it serves one thread at a time.
 */
#include <libpq-fe.h>

#include <unordered_map>

#include "server/Sql.h"

namespace srv {

namespace {

// `?` placeholders to `$1…$n` (our statements have no `?` inside literals).
std::string Numbered(const std::string& sql) {
    std::string out;
    int n = 0;
    for (char c : sql) {
        // "a = ? AND b = ?" becomes "a = $1 AND b = $2".
        if (c == '?')
            out += "$" + std::to_string(++n);
        else
            out += c;
    }
    return out;
}

// Clears its result on leaving scope, also when Fail throws. Copying it would clear the same
// result twice.
class PgResult {
public:
    explicit PgResult(PGresult* r) : r_(r) {}
    ~PgResult() { PQclear(r_); }
    PGresult* get() const { return r_; }

private:
    PGresult* r_;
};

class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            // The message may echo connection options but never the password (libpq masks it).
            const std::string msg = conn_ ? PQerrorMessage(conn_) : "out of memory";
            // The destructor does not run when a constructor throws, so the connection is closed
            // here, after its message has been copied.
            PQfinish(conn_);
            throw SqlError("cannot connect to PostgreSQL: " + msg);
        }
        PgResult r(PQexec(conn_, "SET client_min_messages = warning"));
    }
    ~PostgresConnection() override { PQfinish(conn_); }
    Dialect dialect() const override { return Dialect::postgres; }

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params) override {
        const std::string& name = Prepare(sql);
        // Owns the texts that values points into; sized once, so the pointers hold until the call.
        // A null value stays a null pointer, which libpq sends as SQL NULL.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const SqlValue& v = params[i];
            if (std::holds_alternative<int64_t>(v))
                texts[i] = std::to_string(std::get<int64_t>(v));
            else if (std::holds_alternative<double>(v)) {
                char buf[64];
                // Seventeen significant digits bring a double back unchanged.
                std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(v));
                texts[i] = buf;
            } else if (std::holds_alternative<std::string>(v))
                texts[i] = std::get<std::string>(v);
            else
                continue;
            values[i] = texts[i].c_str();
        }
        PgResult r(PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(),
                                  nullptr, nullptr, 0));
        const auto status = PQresultStatus(r.get());
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) Fail(r.get());
        std::vector<SqlRow> rows;
        const int nr = PQntuples(r.get()), nc = PQnfields(r.get());
        rows.reserve(static_cast<std::size_t>(nr));
        for (int i = 0; i < nr; ++i) {
            SqlRow row(static_cast<std::size_t>(nc));
            for (int c = 0; c < nc; ++c)
                if (!PQgetisnull(r.get(), i, c))
                    row[static_cast<std::size_t>(c)] = std::string(PQgetvalue(r.get(), i, c));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void ExecScript(const std::string& sql) override {
        // PQexec accepts several statements in one string, which a prepared statement does not.
        PgResult r(PQexec(conn_, sql.c_str()));
        const auto status = PQresultStatus(r.get());
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) Fail(r.get());
    }
    void Begin() override { ExecScript("BEGIN"); }
    void Commit() override { ExecScript("COMMIT"); }
    void Rollback() override { ExecScript("ROLLBACK"); }

private:
    [[noreturn]] void Fail(PGresult* r) {
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        throw SqlError(std::string("postgres ") + (state ? state : "?") + ": " + PQresultErrorMessage(r));
    }

    // Keyed by the text with its ? marks. Names s0, s1 and so on stay unique because entries are
    // never removed, and a failed prepare stores nothing. The reference returned survives later
    // insertions.
    const std::string& Prepare(const std::string& sql) {
        auto it = names_.find(sql);
        if (it != names_.end()) return it->second;
        std::string name = "s" + std::to_string(names_.size());
        PgResult r(PQprepare(conn_, name.c_str(), Numbered(sql).c_str(), 0, nullptr));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) Fail(r.get());
        return names_.emplace(sql, std::move(name)).first->second;
    }

    PGconn* conn_;
    std::unordered_map<std::string, std::string> names_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url) {
    return std::make_unique<PostgresConnection>(url);
}

}  // namespace srv
