#pragma once
// The preference store kept in an SQLite file: one row per key with its type, WAL journal,
// every write its own transaction, committed before the call returns.
// A file that cannot be opened or is not a sound preference store is logged, moved aside to
// "<name>.corrupt-<n>" (with its -wal/-shm companions) and replaced by a new store; when the file
// was ours but damaged, the rows that can still be read from it (PrefSalvage) are carried into the
// new store. If even that fails the store lives in memory for this run. Use it from the main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePrefStore final : public PrefStore {
public:
    // How hard each commit is pushed to the disk.
    enum class Sync {
        Normal,  // WAL appended before returning: survives the app being killed (~25 us a write)
        Full,    // WAL also fsynced on every commit: survives power loss too (~170 us a write)
    };
    struct Options {
        Sync sync = Sync::Normal;
    };
    // What Open found.
    enum class Outcome {
        Opened,    // an existing store was opened
        Created,   // there was no store (or an empty file): a new one was made
        Replaced,  // the file was unusable: moved aside, a new empty one made in its place
        InMemory,  // no file could be used: this run keeps its values in memory only
    };

    // The file name inside the data directory: Open(DataDirectory::File(kFileName)).
    static constexpr const char* kFileName = "prefs.db";

    // Opens (or creates) the store at path; never fails: see Outcome. Logs what went wrong.
    static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, Options options);
    static std::unique_ptr<SqlitePrefStore> Open(const std::string& path) { return Open(path, Options()); }

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    bool HasKey(const std::string& key) const override;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    PrefType TypeOf(const std::string& key) const override;

    // What Open found and did.
    Outcome outcome() const { return outcome_; }
    // The file this store was asked to use.
    const std::string& path() const { return path_; }
    // Where the unusable file went (empty unless outcome() is Replaced or a move was tried).
    const std::string& movedAsideTo() const { return movedAsideTo_; }
    // Rows read out of a damaged file and carried into the new store (Replaced only).
    size_t carriedOver() const { return carriedOver_; }

private:
    struct Key {};  // lets Open construct through make_unique while the constructor stays private

public:
    SqlitePrefStore(Key, std::string path, Options options);

private:
    struct Statements;

    // Opens path_ into db_; on failure returns false with reason filled and db_ closed.
    // damaged tells a damaged file (worth salvaging) from a sound one that is not ours.
    bool TryOpen(const char* file, std::string& reason, bool& busy, bool& damaged);
    // Moves the unusable file aside and opens a new store there (or, failing that, in memory),
    // carrying over what can be read of a damaged file.
    void Replace(const std::string& reason, bool damaged);
    // Writes the rows salvaged from the file moved aside to aside, in one transaction.
    void CarryOver(const std::string& aside);
    void OpenInMemory();
    void Close();
    // Logs a failed statement.
    void Failed(const char* what, const std::string& key, const std::string& error) const;
    void Write(const std::string& key, int type, int32_t intValue, const std::string* text);
    int Exec(const char* sql) const;

    std::string path_;
    Options options_;
    Outcome outcome_ = Outcome::Opened;
    std::string movedAsideTo_;
    size_t carriedOver_ = 0;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
};

}  // namespace eng
