#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "store/StoredValues.h"
#include "store/ValuesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace slidefall {

// The player's store: one SQLite file. Every value lives in memory; setters mark their key as
// changed and Flush writes all changes in one transaction (write-ahead log, full sync), so after a
// crash or power loss the file holds either the state before or after the last flush that
// returned.
//
// Faults never stop the game. A file the store cannot both read and write through its own table
// (not a database, failing its integrity check, a table of another shape, or refusing a test write
// although the file system allows it) is renamed to a timestamped backup beside it (never
// overwritten or deleted) and a new store is started. A file or folder that the file system keeps
// read-only is opened for reading: the player's progress shows, and every flush fails with its
// changes kept until writing is allowed again. A file that cannot be opened at all leaves the store
// running from memory, and each flush tries again with every change still pending. Each kind of
// failure is logged once until saving works again.
class SqliteKeyValueStore final : public ValuesStore {
public:
    SqliteKeyValueStore(std::filesystem::path file, Logger& log);
    // Closes the file without flushing: unflushed changes are dropped, as a crash would.
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool Flush() override;

    // Whether the file is open; false while the store runs from memory only.
    bool IsOpen() const { return db_ != nullptr; }
    // Whether the file is open for reading only, because the file system refuses writes to it.
    bool IsReadOnly() const { return readOnly_; }
    // Whether progress is not being saved: the file is read-only or the last flush failed.
    bool SavesFailing() const { return readOnly_ || lastFlushFailed_; }

private:
    void OnChanged(std::string_view key) override;
    void OnClearedAll() override;
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    // Damaged: the file cannot serve as a store and may be moved aside. Failed: it cannot be used
    // right now (locked, unreachable, disk full), and a later flush tries again.
    enum class OpenResult { Opened, Damaged, Failed };

    bool Open();
    OpenResult TryOpen(StoredValues& loaded);
    OpenResult TryOpenFile();
    OpenResult OpenConnection();
    OpenResult SetJournal();
    OpenResult CheckTableShape();
    OpenResult LoadInto(StoredValues& loaded);
    OpenResult ProbeWrite();
    OpenResult Classify(int code) const;
    bool FlushFailed(std::string_view reason);
    void LogOnce(LogLevel level, const std::string& message);
    // These return an SQLite result code.
    int Prepare(const char* sql, Statement& statement);
    int WritePending();
    int WriteValue(const std::string& key, const StoredValue* value);
    int Exec(const char* sql);
    int ExecQuietly(const char* sql);
    void Close();
    void LogSqliteError(std::string_view what, int code);
    void MarkChanged(std::string_view key);
    bool IsPending(std::string_view key) const;
    void ClearPending();

    std::filesystem::path file_;
    Logger& log_;
    // The file system refuses writes to the file or its folder: the file is open for reading.
    bool readOnly_ = false;
    bool lastFlushFailed_ = false;
    // Failures already logged since saving last worked.
    std::set<std::string, std::less<>> logged_;
    sqlite3* db_ = nullptr;
    Statement upsert_;
    Statement erase_;
    // Every key changed since the store opened, marked while its change waits for a flush. A
    // flush only lowers the marks, so keys saved at every move are marked again without
    // allocating.
    std::map<std::string, bool, std::less<>> changed_;
    std::size_t pendingCount_ = 0;
    bool clearFile_ = false;
    // values_ has held the whole file once; from then on memory is the authority and a new file
    // receives everything.
    bool loaded_ = false;
};

}  // namespace slidefall
