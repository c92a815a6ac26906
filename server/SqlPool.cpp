/*
 * Keeps open database connections on shelves and lends them out as leases that come back on
 * destruction. OpenSqlPool fills the shelves once; Acquire and AcquireRead take from them and
 * block while they are empty, and Release puts a connection back and wakes one waiter. For SQLite
 * a further connection belongs to a background thread that runs the checkpoints. The pool must
 * outlive its leases, since a lease holds a plain pointer to it.
 */
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "server/Sql.h"

namespace srv {

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path);
std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url);

namespace {

class Shelf {
public:
    void Put(std::unique_ptr<SqlConnection> c) {
        {
            std::lock_guard lock(m_);
            free_.push_back(std::move(c));
        }
        cv_.notify_one();
    }
    // Waits without a time limit, so a thread that holds the one SQLite writer must not ask for it
    // again before giving it back.
    std::unique_ptr<SqlConnection> Take() {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return !free_.empty(); });
        auto c = std::move(free_.back());
        free_.pop_back();
        return c;
    }
    bool empty() {
        std::lock_guard lock(m_);
        return free_.empty();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::unique_ptr<SqlConnection>> free_;
};

class FixedPool : public SqlPool {
public:
    explicit FixedPool(Dialect d) : d_(d) {}
    // Joining is required: destroying a std::thread that is still joinable ends the process.
    ~FixedPool() override {
        {
            std::lock_guard lock(stopMutex_);
            stop_ = true;
        }
        stopCv_.notify_all();
        if (checkpointer_.joinable()) checkpointer_.join();
    }
    // SQLite: the WAL is copied back into the database by this thread, twice a second, so no
    // committing request pays for a checkpoint.
    void StartCheckpoints(std::unique_ptr<SqlConnection> c) {
        checkpointer_ = std::thread([this, conn = std::move(c)] {
            std::unique_lock lock(stopMutex_);
            while (!stopCv_.wait_for(lock, std::chrono::milliseconds(500), [&] { return stop_; })) {
                // The query runs unlocked so the destructor can set stop_ meanwhile; the predicate
                // is tested before the next wait, so that stop is not missed.
                lock.unlock();
                try {
                    conn->Query("PRAGMA wal_checkpoint(PASSIVE)");
                } catch (const SqlError&) {
                    // Busy or failing now: the next round tries again, and SQLite stays consistent.
                }
                lock.lock();
            }
        });
    }
    Shelf writers, readers;  // PostgreSQL keeps every connection on `writers`
    Lease Acquire() override { return Lease(*this, writers.Take(), false); }
    Lease AcquireRead() override {
        // Acquire marks the lease as a non-reader, so Release returns it to `writers`, where it
        // came from.
        if (d_ == Dialect::postgres) return Acquire();
        return Lease(*this, readers.Take(), true);
    }
    Dialect dialect() const override { return d_; }

protected:
    void Release(std::unique_ptr<SqlConnection> c, bool reader) override {
        (reader ? readers : writers).Put(std::move(c));
    }

private:
    Dialect d_;
    std::thread checkpointer_;
    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stop_ = false;
};

}  // namespace

std::unique_ptr<SqlPool> OpenSqlPool(const std::string& url, int connections) {
    const bool pg = url.rfind("postgres://", 0) == 0 || url.rfind("postgresql://", 0) == 0;
    auto pool = std::make_unique<FixedPool>(pg ? Dialect::postgres : Dialect::sqlite);
    if (!pg) {
        auto writer = OpenSqlite(url);  // first: it sets WAL mode before the others open
        writer->ExecScript("PRAGMA wal_autocheckpoint=0");
        pool->writers.Put(std::move(writer));
        // For SQLite `connections` is the number of readers, with at least one.
        for (int i = 0; i < std::max(1, connections); ++i) pool->readers.Put(OpenSqlite(url));
        pool->StartCheckpoints(OpenSqlite(url));
        return pool;
    }
    for (int i = 0; i < std::max(1, connections); ++i) pool->writers.Put(OpenPostgres(url));
    return pool;
}

}  // namespace srv
