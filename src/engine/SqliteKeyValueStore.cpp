#include "engine/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

namespace slidefall {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// The value column has no declared type, so each value keeps the storage class it was bound with:
// INTEGER for int, REAL for float, TEXT for string.
constexpr const char* kSelectAll = "SELECT key, value FROM kv";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)";
constexpr const char* kErase = "DELETE FROM kv WHERE key = ?1";

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A statement on our table that fails as plain SQL means the table has another shape.
bool IsWrongShape(int code) {
    return (code & 0xff) == SQLITE_ERROR || IsDamage(code);
}

std::string TimestampNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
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

void SqliteKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    values_.Set(key, value);
    MarkChanged(key);
}

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
    values_.Set(key, value);
    MarkChanged(key);
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    MarkChanged(key);
}

std::int32_t SqliteKeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return values_.Get(key, defaultValue);
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return values_.Get(key, defaultValue);
}

std::string SqliteKeyValueStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    return values_.Get(key, std::string(defaultValue));
}

bool SqliteKeyValueStore::Has(std::string_view key) const {
    return values_.Has(key);
}

void SqliteKeyValueStore::Delete(std::string_view key) {
    values_.Erase(key);
    MarkChanged(key);
}

void SqliteKeyValueStore::DeleteAll() {
    values_.Clear();
    ClearPending();
    clearFile_ = true;
}

bool SqliteKeyValueStore::Flush() {
    if (pendingCount_ == 0 && !clearFile_) return true;
    if (db_ == nullptr && !Open()) {
        log_.Error("store " + file_.string() + " could not be opened; " +
                   std::to_string(pendingCount_) + " changes kept for the next save");
        return false;
    }
    const int code = WritePending();
    if (code == SQLITE_OK) {
        ClearPending();
        clearFile_ = false;
        return true;
    }
    // A file that turned out damaged is reopened (and moved aside) by the next flush.
    if (IsDamage(code)) Close();
    log_.Error("saving to " + file_.string() + " failed; " + std::to_string(pendingCount_) +
               " changes kept for the next save");
    return false;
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
    StoredValues loaded;
    OpenResult result = TryOpenFile();
    if (result == OpenResult::Opened) result = LoadInto(loaded);
    if (result == OpenResult::NotAStore) {
        Close();
        if (!MoveFileAside()) return false;
        result = TryOpenFile();
        if (result == OpenResult::Opened) result = LoadInto(loaded);
        // A new file that is unreadable at once is not moved again.
        if (result == OpenResult::NotAStore) result = OpenResult::Failed;
    }
    if (result != OpenResult::Opened) {
        Close();
        return false;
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

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::TryOpenFile() {
    const int openCode =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (openCode != SQLITE_OK) {
        LogSqliteError("opening", openCode);
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 1000);

    // The integrity check comes first: it is the first read, so a file that is not a database at
    // all fails here too.
    Statement check;
    int code = Prepare("PRAGMA integrity_check", check);
    if (code != SQLITE_OK) return IsDamage(code) ? OpenResult::NotAStore : OpenResult::Failed;
    const int checkCode = sqlite3_step(check.get());
    if (checkCode != SQLITE_ROW) {
        LogSqliteError("checking", checkCode);
        return IsDamage(checkCode) ? OpenResult::NotAStore : OpenResult::Failed;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        log_.Error("store " + file_.string() +
                   " failed its integrity check: " + (verdict ? verdict : "no answer"));
        return OpenResult::NotAStore;
    }
    check.reset();

    // Write-ahead log with a sync at every commit: a flush that returned survives a crash or a
    // power loss, and an interrupted one leaves the previous state.
    Statement journal;
    if (Prepare("PRAGMA journal_mode=WAL", journal) != SQLITE_OK) return OpenResult::Failed;
    if (sqlite3_step(journal.get()) != SQLITE_ROW) {
        LogSqliteError("setting the journal", sqlite3_extended_errcode(db_));
        return OpenResult::Failed;
    }
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (mode == nullptr || std::string_view(mode) != "wal") {
        // A rollback journal with full sync is just as safe, only slower.
        log_.Warning("store " + file_.string() + " keeps a rollback journal instead of a WAL");
    }
    journal.reset();
    code = Exec("PRAGMA synchronous=FULL");
    if (code == SQLITE_OK) code = Exec(kCreateTable);
    if (code != SQLITE_OK) return IsDamage(code) ? OpenResult::NotAStore : OpenResult::Failed;
    return OpenResult::Opened;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::LoadInto(StoredValues& loaded) {
    Statement select;
    int code = Prepare(kSelectAll, select);
    if (IsWrongShape(code)) return OpenResult::NotAStore;
    if (code != SQLITE_OK) return OpenResult::Failed;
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
        return IsDamage(code) ? OpenResult::NotAStore : OpenResult::Failed;
    }
    code = Prepare(kUpsert, upsert_);
    if (code == SQLITE_OK) code = Prepare(kErase, erase_);
    if (IsWrongShape(code)) return OpenResult::NotAStore;
    return code == SQLITE_OK ? OpenResult::Opened : OpenResult::Failed;
}

int SqliteKeyValueStore::Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
    statement.reset(raw);
    if (code != SQLITE_OK) LogSqliteError(sql, code);
    return code;
}

bool SqliteKeyValueStore::MoveFileAside() {
    const std::filesystem::path stamped = WithSuffix(file_, ".unreadable-" + TimestampNow());
    std::filesystem::path backup = stamped;
    std::error_code error;
    // Never overwrite an earlier backup, even one from the same second.
    for (int attempt = 2; std::filesystem::exists(backup, error); ++attempt) {
        backup = stamped;
        backup += '-';
        backup += std::to_string(attempt);
    }
    std::filesystem::rename(file_, backup, error);
    if (error) {
        log_.Error("store " + file_.string() + " is unreadable and could not be moved aside (" +
                   error.message() + "); it is left untouched");
        return false;
    }
    // The journal files belong to the old file; left behind they would be replayed into the new
    // one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path companion = WithSuffix(file_, suffix);
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::rename(companion, WithSuffix(backup, suffix), error);
        }
    }
    log_.Error("store " + file_.string() + " is unreadable; kept it as " + backup.string() +
               " and started a new store");
    return true;
}

int SqliteKeyValueStore::WritePending() {
    int code = Exec("BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return code;
    if (clearFile_) code = Exec("DELETE FROM kv");
    for (auto entry = changed_.begin(); code == SQLITE_OK && entry != changed_.end(); ++entry) {
        if (entry->second) code = WriteValue(entry->first, values_.Find(entry->first));
    }
    if (code == SQLITE_OK) code = Exec("COMMIT");
    if (code != SQLITE_OK && sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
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
    if (code != SQLITE_DONE) {
        LogSqliteError("writing \"" + key + "\"", code);
        return code;
    }
    return SQLITE_OK;
}

int SqliteKeyValueStore::Exec(const char* sql) {
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) LogSqliteError(sql, code);
    return code;
}

void SqliteKeyValueStore::Close() {
    upsert_.reset();
    erase_.reset();
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

void SqliteKeyValueStore::LogSqliteError(std::string_view what, int code) const {
    std::string message = "store " + file_.string() + ": ";
    message.append(what).append(" failed: ");
    message += db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    log_.Warning(message);
}

}  // namespace slidefall
