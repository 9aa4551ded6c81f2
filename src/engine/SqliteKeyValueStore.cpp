#include "engine/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/StoreFile.h"

namespace slidefall {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// The value column has no declared type, so each value keeps the storage class it was bound with:
// INTEGER for int, REAL for float, TEXT for string.
constexpr const char* kSelectAll = "SELECT key, value FROM kv";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)";
constexpr const char* kErase = "DELETE FROM kv WHERE key = ?1";
// Written and rolled back when the file opens: a file that takes no write is found at once
// instead of at the first save.
constexpr const char* kProbeKey = "\x01write check";

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Failures of the moment or of the surroundings, not of the file's bytes: a later try may work.
// A plain "read-only" answer from a file the file system lets us write is the file's own header
// speaking, so only the read-only codes that name a cause outside the file count here.
bool IsTransient(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
        case SQLITE_AUTH:
            return true;
        case SQLITE_READONLY:
            return code != SQLITE_READONLY;
        default:
            return false;
    }
}

// The store file as a URI that reads it without locks or journals, for a folder that cannot take
// the shared-memory file a write-ahead log needs even to read.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(c >> 4) & 0xf];
            uri += kHex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

void SqliteKeyValueStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, Logger& log)
    : file_(std::move(file)), log_(log) {
    if (!Open()) {
        log_.Error("store " + file_.string() +
                   " could not be opened; playing from memory, the next save tries again");
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    Close();
}

void SqliteKeyValueStore::OnChanged(std::string_view key) {
    MarkChanged(key);
}

void SqliteKeyValueStore::OnClearedAll() {
    ClearPending();
    clearFile_ = true;
}

bool SqliteKeyValueStore::Flush() {
    if (pendingCount_ == 0 && !clearFile_) return true;
    // Writing was allowed again meanwhile: reopen the file for writing.
    if (readOnly_ && CanWriteStoreFile(file_)) Close();
    if (db_ == nullptr && !Open()) return FlushFailed("the file could not be opened");
    if (readOnly_) return FlushFailed("the file or its folder is read-only");
    const int code = WritePending();
    if (code == SQLITE_OK) {
        ClearPending();
        clearFile_ = false;
        if (lastFlushFailed_) log_.Info("saving to " + file_.string() + " works again");
        lastFlushFailed_ = false;
        logged_.clear();
        return true;
    }
    // A file that turned out damaged is reopened (and moved aside) by the next flush.
    if (IsDamage(code)) Close();
    return FlushFailed(sqlite3_errstr(code));
}

bool SqliteKeyValueStore::FlushFailed(std::string_view reason) {
    lastFlushFailed_ = true;
    std::string message = "progress is not being saved to " + file_.string() + ": ";
    message.append(reason).append("; changes kept for the next save");
    LogOnce(LogLevel::Error, message);
    return false;
}

void SqliteKeyValueStore::LogOnce(LogLevel level, const std::string& message) {
    if (logged_.insert(message).second) log_.Write(level, message);
}

void SqliteKeyValueStore::MarkChanged(std::string_view key) {
    const auto found = changed_.find(key);
    if (found == changed_.end()) {
        changed_.emplace(std::string(key), true);
    } else if (found->second) {
        return;
    } else {
        found->second = true;
    }
    ++pendingCount_;
}

bool SqliteKeyValueStore::IsPending(std::string_view key) const {
    const auto found = changed_.find(key);
    return found != changed_.end() && found->second;
}

void SqliteKeyValueStore::ClearPending() {
    for (auto& entry : changed_) entry.second = false;
    pendingCount_ = 0;
}

bool SqliteKeyValueStore::Open() {
    if (IsEmptyFile(file_)) {
        LogOnce(LogLevel::Warning, "store " + file_.string() +
                                       " is an empty file (0 bytes); starting a new store in it");
    }
    readOnly_ = !CanWriteStoreFile(file_);
    StoredValues loaded;
    OpenResult result = TryOpen(loaded);
    if (result == OpenResult::Damaged && !readOnly_) {
        Close();
        if (!MoveStoreFileAside(file_, log_)) return false;
        result = TryOpen(loaded);
        // A new file that is unusable at once is not moved again.
    }
    if (result != OpenResult::Opened) {
        Close();
        return false;
    }
    if (readOnly_) {
        LogOnce(LogLevel::Error, "store " + file_.string() +
                                     " is read-only: the game plays on, but nothing is saved");
    }
    if (loaded_) {
        // Memory already holds the whole store (the file was lost or replaced since): write it all.
        clearFile_ = true;
        for (const auto& entry : values_.All()) MarkChanged(entry.first);
    } else {
        // First time the file is read: its values are the base, changes made meanwhile win.
        if (!clearFile_) {
            for (const auto& [key, value] : loaded.All()) {
                if (!IsPending(key)) values_.Set(key, value);
            }
        }
        loaded_ = true;
    }
    return true;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::TryOpen(StoredValues& loaded) {
    OpenResult result = TryOpenFile();
    if (result == OpenResult::Opened) result = CheckTableShape();
    if (result == OpenResult::Opened) result = LoadInto(loaded);
    if (result == OpenResult::Opened && !readOnly_) result = ProbeWrite();
    if (result != OpenResult::Opened) Close();
    return result;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::TryOpenFile() {
    OpenResult result = OpenConnection();
    if (result != OpenResult::Opened && readOnly_) {
        // Reading a write-ahead log takes a shared-memory file the folder may refuse: read the
        // file's own bytes, unlocked, instead.
        Close();
        const int code = sqlite3_open_v2(ImmutableUri(file_).c_str(), &db_,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        result = code == SQLITE_OK ? OpenResult::Opened : Classify(code);
        if (result == OpenResult::Opened) {
            sqlite3_extended_result_codes(db_, 1);
            result = OpenConnection();
        }
    }
    if (result != OpenResult::Opened || readOnly_) return result;
    result = SetJournal();
    if (result != OpenResult::Opened) return result;
    int code = Exec("PRAGMA synchronous=FULL");
    if (code == SQLITE_OK) code = Exec(kCreateTable);
    return Classify(code);
}

// Opens the file (unless already open) and checks its integrity.
SqliteKeyValueStore::OpenResult SqliteKeyValueStore::OpenConnection() {
    if (db_ == nullptr) {
        const int flags =
            readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        const int openCode = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
        if (openCode != SQLITE_OK) {
            LogSqliteError("opening", openCode);
            return Classify(openCode);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 1000);
    }
    // The integrity check comes first: it is the first read, so a file that is not a database at
    // all, or one in a format this build cannot read, fails here too.
    Statement check;
    const int code = Prepare("PRAGMA integrity_check", check);
    if (code != SQLITE_OK) return Classify(code);
    const int checkCode = sqlite3_step(check.get());
    if (checkCode != SQLITE_ROW) {
        LogSqliteError("checking", checkCode);
        return Classify(checkCode);
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        LogOnce(LogLevel::Error, "store " + file_.string() + " failed its integrity check: " +
                                     (verdict ? verdict : "no answer"));
        return OpenResult::Damaged;
    }
    return OpenResult::Opened;
}

// Write-ahead log with a sync at every commit: a flush that returned survives a crash or a power
// loss, and an interrupted one leaves the previous state.
SqliteKeyValueStore::OpenResult SqliteKeyValueStore::SetJournal() {
    Statement journal;
    const int code = Prepare("PRAGMA journal_mode=WAL", journal);
    if (code != SQLITE_OK) return Classify(code);
    const int stepCode = sqlite3_step(journal.get());
    if (stepCode != SQLITE_ROW) {
        LogSqliteError("setting the journal", stepCode);
        return Classify(stepCode);
    }
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (mode == nullptr || std::string_view(mode) != "wal") {
        // A rollback journal with full sync is just as safe, only slower.
        LogOnce(LogLevel::Warning,
                "store " + file_.string() + " keeps a rollback journal instead of a WAL");
    }
    return OpenResult::Opened;
}

// The table must be the one this store creates: a text key that is the primary key and never
// null, and an untyped value. Any other shape would turn every write into a failure.
SqliteKeyValueStore::OpenResult SqliteKeyValueStore::CheckTableShape() {
    Statement columns;
    const int code = Prepare("PRAGMA table_info(kv)", columns);
    if (code != SQLITE_OK) return Classify(code);
    struct Column {
        const char* name;
        const char* type;
        int notNull;
        int primaryKey;
    };
    constexpr Column kExpected[] = {{"key", "TEXT", 1, 1}, {"value", "", 0, 0}};
    std::size_t count = 0;
    int stepCode = SQLITE_OK;
    bool matches = true;
    while ((stepCode = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 2));
        matches = matches && count < std::size(kExpected) && name != nullptr && type != nullptr &&
                  std::string_view(name) == kExpected[count].name &&
                  std::string_view(type) == kExpected[count].type &&
                  sqlite3_column_int(columns.get(), 3) == kExpected[count].notNull &&
                  sqlite3_column_int(columns.get(), 5) == kExpected[count].primaryKey;
        ++count;
    }
    if (stepCode != SQLITE_DONE) {
        LogSqliteError("reading the table's shape", stepCode);
        return Classify(stepCode);
    }
    if (matches && count == std::size(kExpected)) return OpenResult::Opened;
    LogOnce(LogLevel::Error, "store " + file_.string() + " holds a table of another shape");
    return OpenResult::Damaged;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::LoadInto(StoredValues& loaded) {
    Statement select;
    int code = Prepare(kSelectAll, select);
    if (code != SQLITE_OK) return Classify(code);
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        if (keyText == nullptr) continue;
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
        switch (sqlite3_column_type(select.get(), 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(select.get(), 1);
                if (value < std::numeric_limits<std::int32_t>::min() ||
                    value > std::numeric_limits<std::int32_t>::max()) {
                    log_.Warning("stored value \"" + key + "\" is out of range; ignored");
                    break;
                }
                loaded.Set(key, static_cast<std::int32_t>(value));
                break;
            }
            case SQLITE_FLOAT: {
                const double value = sqlite3_column_double(select.get(), 1);
                if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
                    log_.Warning("stored value \"" + key + "\" is out of range; ignored");
                    break;
                }
                loaded.Set(key, static_cast<float>(value));
                break;
            }
            case SQLITE_TEXT: {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
                const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1));
                loaded.Set(key,
                           std::string(text != nullptr ? text : "", text != nullptr ? bytes : 0));
                break;
            }
            default:
                log_.Warning("stored value \"" + key + "\" has no usable type; ignored");
                break;
        }
    }
    if (code != SQLITE_DONE) {
        LogSqliteError("reading", code);
        return Classify(code);
    }
    if (readOnly_) return OpenResult::Opened;
    code = Prepare(kUpsert, upsert_);
    if (code == SQLITE_OK) code = Prepare(kErase, erase_);
    return Classify(code);
}

// A write and a delete of a key of our own, rolled back: the file takes the writes a save makes.
SqliteKeyValueStore::OpenResult SqliteKeyValueStore::ProbeWrite() {
    int code = ExecQuietly("BEGIN IMMEDIATE");
    const std::string key = kProbeKey;
    const StoredValue probe = std::int32_t{1};
    if (code == SQLITE_OK) code = WriteValue(key, &probe);
    if (code == SQLITE_OK) code = WriteValue(key, nullptr);
    if (code != SQLITE_OK) {
        LogOnce(LogLevel::Error,
                "store " + file_.string() + " refuses a test write: " + sqlite3_errstr(code));
    }
    if (sqlite3_get_autocommit(db_) == 0) ExecQuietly("ROLLBACK");
    return Classify(code);
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::Classify(int code) const {
    if (code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW) return OpenResult::Opened;
    return IsTransient(code) ? OpenResult::Failed : OpenResult::Damaged;
}

int SqliteKeyValueStore::Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
    statement.reset(raw);
    if (code != SQLITE_OK) LogSqliteError(sql, code);
    return code;
}

int SqliteKeyValueStore::WritePending() {
    int code = ExecQuietly("BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return code;
    if (clearFile_) code = ExecQuietly("DELETE FROM kv");
    for (auto entry = changed_.begin(); code == SQLITE_OK && entry != changed_.end(); ++entry) {
        if (entry->second) code = WriteValue(entry->first, values_.Find(entry->first));
    }
    if (code == SQLITE_OK) code = ExecQuietly("COMMIT");
    if (code != SQLITE_OK && sqlite3_get_autocommit(db_) == 0) ExecQuietly("ROLLBACK");
    return code;
}

int SqliteKeyValueStore::WriteValue(const std::string& key, const StoredValue* value) {
    sqlite3_stmt* statement = value != nullptr ? upsert_.get() : erase_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value != nullptr) {
        if (const auto* number = std::get_if<std::int32_t>(value)) {
            sqlite3_bind_int(statement, 2, *number);
        } else if (const auto* real = std::get_if<float>(value)) {
            sqlite3_bind_double(statement, 2, *real);
        } else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC);
        }
    }
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int SqliteKeyValueStore::Exec(const char* sql) {
    const int code = ExecQuietly(sql);
    if (code != SQLITE_OK) LogSqliteError(sql, code);
    return code;
}

// For the saving path, whose failures the flush reports once per kind.
int SqliteKeyValueStore::ExecQuietly(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

void SqliteKeyValueStore::Close() {
    upsert_.reset();
    erase_.reset();
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

void SqliteKeyValueStore::LogSqliteError(std::string_view what, int code) {
    std::string message = "store " + file_.string() + ": ";
    message.append(what).append(" failed: ");
    message += db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    LogOnce(LogLevel::Warning, message);
}

}  // namespace slidefall
