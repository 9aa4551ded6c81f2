// Kills a process that keeps saving moves through the store's writer thread, hundreds of times at
// random moments, and checks after every kill that the store holds exactly one whole move, that
// no save the process saw come back as written was lost and that the file was never taken for
// damaged and moved aside.
//   store_crash_safety [KILLS [SEED]]
// Without KILLS: 250 kills or 55 seconds, whichever comes first, of which at least 200 must be
// made (the CTest run). With KILLS: exactly that many, however long they take.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../TempFolder.h"
#include "engine/Log.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/WriterThreadStore.h"
#include "models/BlocksText.h"
#include "models/GameStatus.h"
#include "store/ManagerLocalData.h"

namespace slidefall {
namespace {

constexpr int kDefaultKills = 250;
constexpr int kDefaultRequiredKills = 200;
constexpr auto kDefaultTimeBudget = std::chrono::seconds(55);
constexpr int kMaxKillDelayUs = 25'000;
constexpr std::size_t kMovesAheadOfTheDisk = 2;

// A mid-game board whose every record depends on the move number, so a board from another move
// never matches.
std::string BoardTextForMove(std::int32_t move) {
    BlocksData board;
    for (auto& slot : board) slot = std::make_shared<BlockRecord>();
    for (std::int32_t hang = 0; hang < 7; ++hang) {
        std::int32_t lie = (move + hang) % 2;
        for (std::int32_t length = 1 + (move + hang) % 4; lie + length <= kBoardColumns;
             length = 1 + (length + hang) % 4) {
            const std::int32_t pos = hang * kBoardColumns + lie;
            *board[pos] = BlockRecord{length, 1 + (move + pos) % 5, pos, 0, 0, 0};
            lie += length + 1;
        }
    }
    return BlocksText::Write(board);
}

// Everything one move saves. All values derive from the move number.
void WriteMove(ManagerLocalData& localData, std::int32_t move) {
    localData.SetIntData("SCORE_CUR", move);
    localData.SetIntData("SCORE_BEST", move * 2);
    localData.SetFloatData("ADREVENUE", static_cast<float>(move) * 0.5f);
    localData.SetStringData("NEW_BEST_STATUS", move % 2 == 1 ? "yes" : "no");
    localData.SetStringData("BLOCKS_DATA", BoardTextForMove(move));
    GameStatus status;
    status.SlideNumber = move;
    status.TotalBlockCount = move * 7;
    status.InningTime = static_cast<float>(move) / 60.0f;
    localData.SetTableData(kGameStatusKey, status);
    // A key that exists on odd moves only: deletes must be part of the same transaction.
    if (move % 2 == 1) {
        localData.SetIntData("ODD_MOVE", move);
    } else {
        localData.ClearData("ODD_MOVE");
    }
}

// Whether the store holds exactly the keys of one move, and which.
bool ReadMove(ManagerLocalData& localData, std::int32_t& move) {
    if (!localData.HaveData("SCORE_CUR")) {
        move = 0;
        return !localData.HaveData("SCORE_BEST") && !localData.HaveData("BLOCKS_DATA") &&
               !localData.HaveData(kGameStatusKey) && !localData.HaveData("ODD_MOVE");
    }
    move = localData.GetIntData("SCORE_CUR");
    const auto status = localData.GetTableData<GameStatus>(kGameStatusKey);
    const bool odd = move % 2 == 1;
    return localData.GetIntData("SCORE_BEST") == move * 2 &&
           localData.GetFloatData("ADREVENUE") == static_cast<float>(move) * 0.5f &&
           localData.GetStringData("NEW_BEST_STATUS") == (odd ? "yes" : "no") &&
           localData.GetStringData("BLOCKS_DATA") == BoardTextForMove(move) && status &&
           status->SlideNumber == move && status->TotalBlockCount == move * 7 &&
           localData.HaveData("ODD_MOVE") == odd &&
           (!odd || localData.GetIntData("ODD_MOVE") == move);
}

// The main thread's task queue of the saving process: the writer posts each save's result here.
class ResultQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    void Drain() {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(mutex_);
            work.swap(queue_);
        }
        for (auto& task : work) task();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

// The child: continues from the stored move and saves one move after the other as the game does,
// the file written by the store's writer thread while the next moves are made, and tells the
// parent each move whose save came back as written.
[[noreturn]] void SaveMovesForever(const std::filesystem::path& file, int reportFd) {
    StderrLogger log;
    ResultQueue results;
    std::deque<std::int32_t> inFlight;
    auto durable = std::make_unique<SqliteKeyValueStore>(file, log);
    const StoredValues initial = durable->Values();
    WriterThreadStore store(
        std::move(durable), initial,
        [&results](std::function<void()> work) { results.Post(std::move(work)); },
        [&inFlight, reportFd](bool saved) {
            if (!saved) _exit(3);
            const std::int32_t move = inFlight.front();
            inFlight.pop_front();
            if (write(reportFd, &move, sizeof move) != sizeof move) _exit(4);
        });
    ManagerLocalData localData(store);
    std::int32_t move = localData.GetIntData("SCORE_CUR");
    for (;;) {
        ++move;
        WriteMove(localData, move);
        inFlight.push_back(move);
        localData.SaveData();
        // A few moves ahead of the disk at most, as a player's moves are.
        do {
            results.Drain();
        } while (inFlight.size() > kMovesAheadOfTheDisk);
    }
}

// The highest move the child reported before it died.
std::int32_t LastReported(int readFd, std::int32_t previous) {
    std::int32_t move = 0;
    while (read(readFd, &move, sizeof move) == sizeof move) previous = std::max(previous, move);
    return previous;
}

bool AnyMovedAside(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) return true;
    }
    return false;
}

int Run(int targetKills, int requiredKills, std::chrono::seconds timeBudget, unsigned seed) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "slidefall.sqlite";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killDelayUs(0, kMaxKillDelayUs);
    std::printf("seed %u\n", seed);

    int kills = 0;
    int inconsistent = 0;
    int lost = 0;
    int movedAside = 0;
    std::int32_t lastSaved = 0;
    const auto start = std::chrono::steady_clock::now();
    while (kills < targetKills && std::chrono::steady_clock::now() - start < timeBudget) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return 2;
        const pid_t child = fork();
        if (child < 0) return 2;
        if (child == 0) {
            close(pipeFds[0]);
            SaveMovesForever(file, pipeFds[1]);
        }
        close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killDelayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        lastSaved = LastReported(pipeFds[0], lastSaved);
        close(pipeFds[0]);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "the saving process stopped by itself (status %d)\n", status);
            return 1;
        }
        ++kills;

        StderrLogger log;
        SqliteKeyValueStore store(file, log);
        ManagerLocalData localData(store);
        std::int32_t move = 0;
        // The saves in flight when the child died may have landed, unreported: a few moves ahead.
        if (!ReadMove(localData, move) ||
            move > lastSaved + static_cast<std::int32_t>(kMovesAheadOfTheDisk) + 1) {
            ++inconsistent;
            std::fprintf(stderr, "kill %d: the store holds no single whole move\n", kills);
        } else if (move < lastSaved) {
            ++lost;
            std::fprintf(stderr, "kill %d: move %d was saved, the store holds move %d\n", kills,
                         lastSaved, move);
        }
        lastSaved = std::max(lastSaved, move);
        if (AnyMovedAside(folder.Path())) {
            ++movedAside;
            std::fprintf(stderr, "kill %d: the store was moved aside\n", kills);
            break;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d moves saved over %d kills in %.1f s\n", lastSaved, kills, seconds);
    std::printf("RESULT store_kills %d kills\n", kills);
    std::printf("RESULT store_inconsistent %d reopenings\n", inconsistent);
    std::printf("RESULT store_lost_flushes %d flushes\n", lost);
    std::printf("RESULT store_moved_aside %d files\n", movedAside);
    return kills >= requiredKills && inconsistent == 0 && lost == 0 && movedAside == 0 ? 0 : 1;
}

}  // namespace
}  // namespace slidefall

int main(int argc, char** argv) {
    using namespace slidefall;
    const long kills = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (argc > 3 || (argc > 1 && kills <= 0)) {
        std::fprintf(stderr, "usage: store_crash_safety [KILLS [SEED]]\n");
        return 2;
    }
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                   : std::random_device{}();
    if (argc == 1) return Run(kDefaultKills, kDefaultRequiredKills, kDefaultTimeBudget, seed);
    const int count = static_cast<int>(std::min(kills, 1'000'000L));
    return Run(count, count, std::chrono::hours(24 * 365), seed);
}
