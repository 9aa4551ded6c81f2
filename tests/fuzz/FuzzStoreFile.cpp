// The store file as found on disk: the bytes before the first "\n--wal--\n" are the file, any
// after it its write-ahead log. The store opens it (moving a damaged file aside), reads every
// value, saves a change and must read that change back after reopening.

#include <filesystem>
#include <string>

#include "FuzzInput.h"
#include "QuietLogger.h"
#include "engine/SqliteKeyValueStore.h"

using namespace slidefall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::ScratchFolder(), ignored)) {
        std::filesystem::remove(entry.path(), ignored);
    }
    const std::filesystem::path file = fuzz::ScratchFolder() / "slidefall.sqlite";
    constexpr std::string_view kWalMark = "\n--wal--\n";
    const std::size_t mark = bytes.find(kWalMark);
    fuzz::WriteFile(file, bytes.substr(0, mark));
    if (mark != std::string_view::npos) {
        fuzz::WriteFile(fuzz::ScratchFolder() / "slidefall.sqlite-wal",
                        bytes.substr(mark + kWalMark.size()));
    }

    fuzz::QuietLogger log;
    {
        SqliteKeyValueStore store(file, log);
        for (const char* key : {"SCORE_CUR", "SCORE_BEST", "BLOCKS_DATA", "GAME_STATUS"}) {
            store.Has(key);
            store.GetInt(key);
            store.GetString(key);
            store.GetFloat(key);
        }
        store.SetInt("FUZZ_SAVED", 77);
        if (!store.Flush()) fuzz::Fail("a save failed on a writable folder");
    }
    if (SqliteKeyValueStore(file, log).GetInt("FUZZ_SAVED") != 77) {
        fuzz::Fail("a saved value was lost at reopening");
    }
    return 0;
}
