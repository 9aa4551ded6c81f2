/*
 * Tests a key-value store that works in memory and writes to an SQLite file on Flush. Most tests
 * fill and close one store, then open another on the same path, since just the second shows what
 * reached the file. Others damage, lock or block the file first and check three promises: unusable
 * files are moved aside with their bytes intact, failed saves keep their changes for a later
 * Flush, and problems are logged. The read-only cases run in a child process, because changing
 * user cannot be undone in the test runner.
 */
#include "engine/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Log.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "store/ManagerLocalData.h"

namespace slidefall {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps every byte, so backups can be compared with the original. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // Replaces the whole content. The temporary stream closes at the end of the statement, so the
    // bytes are in the file when this returns.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Files in the folder other than the store and its journals.
std::vector<std::filesystem::path> BackupsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> backups;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A broken store's -wal and -shm companions may be moved along with it under the same
        // mark. Leaving them out makes the result one entry per broken store. The order is
        // whatever the directory gives.
        if (name.find(".unreadable-") != std::string::npos &&
            name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
            backups.push_back(entry.path());
        }
    }
    return backups;
}

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqliteKeyValueStore> OpenStore() {
        // Each call opens a separate store on the same file. One opened while another is still
        // alive shows what has been saved, not what the other holds in memory.
        return std::make_unique<SqliteKeyValueStore>(file, log);
    }

    std::vector<std::filesystem::path> Backups() const { return BackupsIn(folder.Path()); }

    bool Logged(std::string_view part) const {
        for (const auto& line : log.lines) {
            if (line.message.find(part) != std::string::npos) return true;
        }
        return false;
    }

    TempFolder folder;
    // Built from folder, which must therefore be declared before it.
    std::filesystem::path file = folder.Path() / "slidefall.sqlite";
    MemoryLogger log;
};

TEST_F(SqliteKeyValueStoreTest, ValuesKeepTheirTypeAcrossReopening) {
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->IsOpen());
        store->SetInt("SCORE_CUR", -42);
        store->SetFloat("ADREVENUE", 0.125f);
        store->SetString("NEW_BEST_STATUS", "yes");
        store->SetString("EMPTY", "");
        // The explicit length keeps the zero byte and what follows it; a plain literal would stop
        // at "a".
        store->SetString("BINARY", std::string("a\0b", 3));
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("SCORE_CUR"), -42);
    EXPECT_EQ(store->GetFloat("ADREVENUE"), 0.125f);
    EXPECT_EQ(store->GetString("NEW_BEST_STATUS"), "yes");
    EXPECT_TRUE(store->Has("EMPTY"));
    EXPECT_EQ(store->GetString("BINARY"), std::string("a\0b", 3));
    // Reading a key as another type gives the caller's default and converts nothing: the stored
    // -42 does not come back as text, nor 0.125 as a whole number.
    EXPECT_EQ(store->GetString("SCORE_CUR", "default"), "default");
    EXPECT_EQ(store->GetInt("ADREVENUE", 7), 7);
    EXPECT_EQ(store->GetFloat("NEW_BEST_STATUS"), 0.0f);
    // An ordinary save and reopening must stay silent, so that a logged line means trouble.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SqliteKeyValueStoreTest, DeletesReachTheFileAtTheNextFlush) {
    {
        auto store = OpenStore();
        store->SetInt("A", 1);
        store->SetInt("B", 2);
        store->SetInt("C", 3);
        ASSERT_TRUE(store->Flush());
        // A has already been written, so this has to remove a row from the file and not just
        // cancel a pending change.
        store->Delete("A");
        ASSERT_TRUE(store->Flush());
    }
    {
        auto store = OpenStore();
        EXPECT_FALSE(store->Has("A"));
        EXPECT_EQ(store->GetInt("B"), 2);
        // Followed by a new value before the flush: the wipe must reach the file ahead of D, or D
        // would be lost along with B and C.
        store->DeleteAll();
        store->SetInt("D", 4);
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    EXPECT_FALSE(store->Has("B"));
    EXPECT_FALSE(store->Has("C"));
    EXPECT_EQ(store->GetInt("D"), 4);
}

TEST_F(SqliteKeyValueStoreTest, SettersDoNotReachTheFileBeforeSaveData) {
    auto store = OpenStore();
    ManagerLocalData localData(*store);
    Constant constant;
    FixedClock clock(1'797'897'600'000);
    Player player(localData, constant, clock);
    player.InitData();
    player.SetCurScore(640);
    player.CompleteGuide();
    player.SaveGameStatusData();
    // A second store on the file sees none of the player's changes, although the first already
    // holds them in memory.
    EXPECT_FALSE(OpenStore()->Has("SCORE_CUR"));
    EXPECT_FALSE(OpenStore()->Has("GUIDE"));

    ASSERT_TRUE(localData.SaveData());
    auto relaunched = OpenStore();
    EXPECT_EQ(relaunched->GetInt("SCORE_CUR"), 640);
    EXPECT_TRUE(relaunched->Has("GUIDE"));
    EXPECT_TRUE(relaunched->Has("GAME_STATUS"));
}

TEST_F(SqliteKeyValueStoreTest, KeysAndValuesThatLookLikeSqlAreStoredAsData) {
    // Closes a quoted value and starts a new statement if it were pasted into the SQL text. OTHER
    // surviving shows that the table was left alone.
    const std::string key = "K'); DROP TABLE kv; --";
    const std::string value = "'; DELETE FROM kv WHERE '1'='1";
    {
        auto store = OpenStore();
        store->SetInt("OTHER", 5);
        store->SetString(key, value);
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetString(key), value);
    EXPECT_EQ(store->GetInt("OTHER"), 5);
}

TEST_F(SqliteKeyValueStoreTest, FileThatIsNotADatabaseIsKeptAsABackupAndANewStoreStarts) {
    const std::string original = "these are not the bytes of a database, but they are the player's";
    WriteFile(file, original);
    auto store = OpenStore();
    EXPECT_TRUE(store->IsOpen());
    store->SetInt("SCORE_CUR", 1);
    EXPECT_TRUE(store->Flush());

    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadFile(backups[0]), original);
    // The log names the backup's path, so the player's data can be found again.
    EXPECT_TRUE(Logged(backups[0].string()));
    // Closes the store so that the next one reads from the file what was saved.
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("SCORE_CUR"), 1);
}

TEST_F(SqliteKeyValueStoreTest, SecondBrokenFileInTheSameSecondDoesNotOverwriteTheFirstBackup) {
    WriteFile(file, "first");
    // Opening alone moves the broken file aside; the store is closed at once so the path can be
    // overwritten.
    OpenStore().reset();
    WriteFile(file, "second");
    OpenStore().reset();
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 2u);
    // Compared with each other because the directory order is not fixed. Equal contents would mean
    // that one original was lost.
    EXPECT_NE(ReadFile(backups[0]), ReadFile(backups[1]));
}

TEST_F(SqliteKeyValueStoreTest, DamagedDatabaseIsKeptAsABackupAndANewStoreStarts) {
    {
        auto store = OpenStore();
        // Sixty values of 500 bytes make some 30000 bytes, enough for the damage below to fall on
        // stored data.
        for (int i = 0; i < 60; ++i)
            store->SetString("KEY_" + std::to_string(i), std::string(500, 'x'));
        ASSERT_TRUE(store->Flush());
    }
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Overwrites bytes 4096 to 12287 and leaves the beginning alone. The header still says this is
    // a database, so the damage shows only when the contents are examined.
    for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteFile(file, bytes);

    auto store = OpenStore();
    EXPECT_TRUE(store->IsOpen());
    EXPECT_FALSE(store->Has("KEY_0"));
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadFile(backups[0]), bytes);
}

TEST_F(SqliteKeyValueStoreTest, DatabaseOfAnotherShapeIsKeptAsABackup) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A sound database with a kv table whose columns do not suit the store. Opening it succeeds as
    // far as SQLite is concerned, so the mismatch has to be noticed by the store itself.
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE kv (name TEXT, amount INTEGER)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    auto store = OpenStore();
    EXPECT_TRUE(store->IsOpen());
    store->SetInt("SCORE_CUR", 3);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(Backups().size(), 1u);
}

TEST_F(SqliteKeyValueStoreTest, StoredValuesOutsideTheTypesAreIgnored) {
    // Creates the file with the store's own table, so the raw insert below has somewhere to go.
    OpenStore().reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The first number is 2 to the power 40, too big for a 32-bit int. A blob and a NULL match
    // none of the three value types. Each such row is passed over by itself, and the good one
    // beside them still loads.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv VALUES ('HUGE', 1099511627776), ('BLOB', x'00ff'),"
                           "('NOTHING', NULL), ('FINE', 8)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = OpenStore();
    EXPECT_FALSE(store->Has("HUGE"));
    EXPECT_FALSE(store->Has("BLOB"));
    EXPECT_FALSE(store->Has("NOTHING"));
    EXPECT_EQ(store->GetInt("FINE"), 8);
    EXPECT_TRUE(Logged("\"HUGE\""));
}

// Limits the size of any file this process writes, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error instead, as the store would see on a full
        // disk.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Lowers the soft limit alone. The hard limit stays, so the destructor may raise the soft
        // one again without special rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit and the signal handler belong to the whole process, so they must be put back
        // before anything else writes files.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST_F(SqliteKeyValueStoreTest, FailedFlushReportsFailureAndKeepsEverythingForTheRetry) {
    auto store = OpenStore();
    store->SetInt("SCORE_CUR", 10);
    store->SetString("BLOCKS_DATA", "before");
    ASSERT_TRUE(store->Flush());

    store->SetInt("SCORE_CUR", 20);
    // One mebibyte against a limit of 256 KiB, so this flush cannot fit.
    store->SetString("BLOCKS_DATA", std::string(1 << 20, 'b'));
    // Deleting a key that was not stored must upset neither the failing flush nor the retry.
    store->Delete("NEVER_THERE");
    {
        FileSizeLimit diskFull(256 * 1024);
        EXPECT_FALSE(store->Flush());
    }
    EXPECT_TRUE(Logged("changes kept for the next save"));
    // The file still holds the last flush, and memory the new values.
    EXPECT_EQ(OpenStore()->GetInt("SCORE_CUR"), 10);
    EXPECT_EQ(store->GetInt("SCORE_CUR"), 20);

    ASSERT_TRUE(store->Flush());
    store.reset();
    auto relaunched = OpenStore();
    EXPECT_EQ(relaunched->GetInt("SCORE_CUR"), 20);
    EXPECT_EQ(relaunched->GetString("BLOCKS_DATA").size(), 1u << 20);
}

TEST_F(SqliteKeyValueStoreTest, StoreThatCannotBeOpenedPlaysFromMemoryUntilItCan) {
    const std::filesystem::path blocked = folder.Path() / "blocked";
    WriteFile(blocked, "a file where the data folder should be");
    // A path that leads through an ordinary file, so it can neither be opened nor created.
    const std::filesystem::path unreachable = blocked / "slidefall.sqlite";
    SqliteKeyValueStore store(unreachable, log);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(Logged("playing from memory"));
    store.SetInt("SCORE_CUR", 77);
    EXPECT_EQ(store.GetInt("SCORE_CUR"), 77);
    // Reports failure because nothing reached a file, though the value is still readable from
    // memory.
    EXPECT_FALSE(store.Flush());

    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
    // Flush tries to open the store again, so play can go on and be saved without a restart.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(SqliteKeyValueStore(unreachable, log).GetInt("SCORE_CUR"), 77);
    // Nothing of the blocking file was taken for a broken store.
    EXPECT_TRUE(Backups().empty());
}

TEST_F(SqliteKeyValueStoreTest, LateOpenKeepsFileValuesThatMemoryNeverChanged) {
    {
        auto store = OpenStore();
        store->SetInt("SCORE_BEST", 900);
        store->SetInt("SCORE_CUR", 100);
        ASSERT_TRUE(store->Flush());
    }
    // Hold the write lock so the next store cannot even read the file at first.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // The open transaction keeps other connections out until the COMMIT below. The file is sound,
    // just busy, so it must not be treated as broken.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    auto store = OpenStore();
    EXPECT_FALSE(store->IsOpen());
    // Set without knowing what the file holds. This is the one key that memory may overwrite
    // later.
    store->SetInt("SCORE_CUR", 200);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    // Opens the file late and merges: the changed SCORE_CUR goes from 100 to 200, while
    // SCORE_BEST, which memory did not touch, is taken from the file.
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->GetInt("SCORE_BEST"), 900);
    store.reset();
    auto relaunched = OpenStore();
    EXPECT_EQ(relaunched->GetInt("SCORE_CUR"), 200);
    EXPECT_EQ(relaunched->GetInt("SCORE_BEST"), 900);
    EXPECT_TRUE(Backups().empty());
}

// Real player files whose header or table a single damaged byte made unusable.
TEST_F(SqliteKeyValueStoreTest, StoreWithADamagedHeaderOrTableIsMovedAsideAndSavingWorks) {
    for (const char* name :
         {"store_byte47_schema_format.sqlite", "store_byte18_write_version.sqlite",
          "store_schema_mutated_kv_EXT.sqlite"}) {
        SCOPED_TRACE(name);
        // A fresh folder per file keeps the backup count at one for each case.
        TempFolder caseFolder;
        const std::filesystem::path caseFile = caseFolder.Path() / "slidefall.sqlite";
        const std::string original = ReadFile(std::filesystem::path("tests/data/repro") / name);
        // The path above is relative, so the tests must run from the folder that contains tests. A
        // wrong one would read as empty and end the test here.
        ASSERT_FALSE(original.empty());
        WriteFile(caseFile, original);
        {
            SqliteKeyValueStore store(caseFile, log);
            EXPECT_TRUE(store.IsOpen());
            store.SetInt("SCORE_CUR", 12);
            EXPECT_TRUE(store.Flush());
            // Opening is not enough: a file with such damage might still load and then refuse
            // writes.
            EXPECT_FALSE(store.SavesFailing());
        }
        const auto backups = BackupsIn(caseFolder.Path());
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(ReadFile(backups[0]), original);
        EXPECT_EQ(SqliteKeyValueStore(caseFile, log).GetInt("SCORE_CUR"), 12);
    }
}

TEST_F(SqliteKeyValueStoreTest, ZeroByteStoreFileIsLoggedAndStartsANewStore) {
    // SQLite accepts an empty file as a new database, so nothing fails by itself. There are no
    // bytes worth keeping, hence a log line but no backup.
    WriteFile(file, "");
    auto store = OpenStore();
    EXPECT_TRUE(store->IsOpen());
    EXPECT_TRUE(Logged("empty file (0 bytes)"));
    store->SetInt("SCORE_CUR", 4);
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(Backups().empty());
}

// Runs in a child process. Root writes through any permission, so as root the child becomes an
// ordinary user that owns the folder: the file system's refusals then take effect.
[[noreturn]] void RunReadOnlyCase(const std::filesystem::path& folder, bool folderReadOnly) {
    // The group is changed first, since after setuid the process would no longer be allowed to.
    // Exit code 10 tells a failed switch from a failed check.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    const std::filesystem::path file = folder / "slidefall.sqlite";
    MemoryLogger log;
    // Test assertions made in a child process do not reach the parent, so a failure is reported by
    // its exit code, with the reason on stderr.
    auto check = [](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "failed: %s\n", what);
            _exit(1);
        }
    };
    {
        SqliteKeyValueStore store(file, log);
        store.SetInt("SCORE_BEST", 900);
        store.SetString("BLOCKS_DATA", "the board");
        check(store.Flush(), "first save");
    }
    // A read-only folder still holds a writable file but allows no new files beside it; a
    // read-only file is the opposite case. The store must treat both as read-only.
    const std::filesystem::path locked = folderReadOnly ? folder : file;
    check(chmod(locked.c_str(), folderReadOnly ? 0555 : 0444) == 0, "chmod");
    {
        SqliteKeyValueStore store(file, log);
        check(store.IsOpen() && store.IsReadOnly() && store.SavesFailing(), "opened read-only");
        check(store.GetInt("SCORE_BEST") == 900, "progress shows");
        check(store.GetString("BLOCKS_DATA") == "the board", "board shows");
        store.SetInt("SCORE_CUR", 30);
        int notices = 0;
        // Several failing saves in a row, as during play, to check that the player's log gets one
        // notice and not one per move.
        for (int move = 0; move < 3; ++move) check(!store.Flush(), "flush fails");
        for (const auto& line : log.lines) {
            notices += line.message.find("not being saved") != std::string::npos ? 1 : 0;
        }
        check(notices == 1, "logged once");
        // Permissions come back while the store is still open, so the next flush has to recover by
        // itself.
        check(chmod(locked.c_str(), folderReadOnly ? 0755 : 0644) == 0, "chmod back");
        check(store.Flush() && !store.SavesFailing() && !store.IsReadOnly(), "saves again");
    }
    check(SqliteKeyValueStore(file, log).GetInt("SCORE_CUR") == 30, "kept change saved");
    // Leaves directly, so the child does not go on to run the parent's remaining tests or its exit
    // handlers.
    _exit(0);
}

TEST(SqliteKeyValueStoreDeathTest, ReadOnlyFolderOrFileShowsProgressAndKeepsChangesPending) {
    for (const bool folderReadOnly : {true, false}) {
        SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
        TempFolder top;
        const std::filesystem::path folder = top.Path() / "data";
        std::filesystem::create_directory(folder);
        // The child may have become another user, who must be able to pass through this folder to
        // reach data.
        ASSERT_EQ(chmod(top.Path().c_str(), 0755), 0);
        if (geteuid() == 0) {
            // Just root can give a folder away. The child needs to own it, both to save there and
            // to change its permissions.
            ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
        }
        // Runs the case in a child process and passes when that exits with 0.
        EXPECT_EXIT(RunReadOnlyCase(folder, folderReadOnly), ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace slidefall
