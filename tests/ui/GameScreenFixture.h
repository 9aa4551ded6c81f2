#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/GamePlayDialog.h"
#include "ui/harness/GameHarness.h"
#include "ui/harness/RecordingPeers.h"

namespace slidefall {

// One block of a hand-made board.
struct BlockSpec {
    std::int32_t length;
    std::int32_t pos;
    std::int32_t color = 1;
    std::int32_t special = 0;
    std::int32_t ice = 0;
    std::int32_t prop = 0;
};

// A move for a test that plays on: the hint's clearing slide when `preferClear` and there is one,
// else the first block that can slide, to the far end of its run.
inline std::optional<MoveData> PickMove(Blocks& blocks, bool preferClear) {
    std::optional<MoveData> move = preferClear ? blocks.GetClearTip() : std::nullopt;
    for (int pos = 0; !move && pos < kBoardCells; ++pos) {
        const BlockRecordPtr record = blocks.GetBlockDataByIndex(pos);
        if (!record) continue;
        const EdgeIndex edge = blocks.GetEdgeIndex(*record);
        const int column = Blocks::GetLieByPos(pos);
        const int target = edge.Right != column ? edge.Right : edge.Left;
        if (target != column) move = MoveData{target - column, 0, pos};
    }
    return move;
}

// A game screen booted on a hand-made saved board, driven through the harness. Times are game
// seconds; every frame is exactly 1/60 s, so a delayed step lands in the first frame at or after
// its time.
class GameScreenTest : public ::testing::Test {
protected:
    static constexpr double kFrame = GameHarness::kFrameSeconds;

    static std::string BoardText(const std::vector<BlockSpec>& blocks) {
        nlohmann::json slots = nlohmann::json::array();
        for (int pos = 0; pos < kBoardCells; ++pos) slots.push_back({0, 0, 0, 0, 0, 0});
        for (const BlockSpec& block : blocks) {
            slots[static_cast<std::size_t>(block.pos)] = {block.length,  block.color, block.pos,
                                                          block.special, block.ice,   block.prop};
        }
        return slots.dump();
    }

    void SaveBoard(const std::vector<BlockSpec>& blocks) {
        store.SetString("BLOCKS_DATA", BoardText(blocks));
    }
    void SaveScore(std::int32_t score) { store.SetInt("SCORE_CUR", score); }

    // Boots the game and runs it to rest; `prepare` may change tunables before the first frame.
    template <class Prepare>
    void Boot(Prepare prepare, HarnessOptions options = {}) {
        harness = std::make_unique<GameHarness>(store, options);
        prepare(*harness);
        ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest) << Log().Summary();
    }
    void Boot(HarnessOptions options = {}) {
        Boot([](GameHarness&) {}, options);
    }

    // Drags and returns the game time of the release, when the move is handed to the screen.
    double DragAt(std::int32_t posIndex, float columns) {
        EXPECT_TRUE(harness->Drag(posIndex, columns)) << "no view at " << posIndex;
        return harness->Time();
    }

    RequestLog& Log() { return harness->Log(); }
    Blocks& Board() { return harness->GetBlocks(); }
    GameStatus& Status() { return harness->GetConstant().GameStatusData; }

    // The requests of one name made at or after `since`.
    std::vector<Request> Since(double since, const std::string& name) {
        std::vector<Request> found;
        for (const Request& request : Log().Named(name)) {
            if (request.time >= since - 1e-9) found.push_back(request);
        }
        return found;
    }
    std::vector<std::string> SoundsSince(double since) {
        std::vector<std::string> sounds;
        for (const Request& request : Since(since, "PlaySound")) sounds.push_back(request.args[0]);
        return sounds;
    }

    // The game time at which a chain of delayed steps started at `from` runs: each step lands in
    // the first later frame whose time has reached its due time.
    static double Stepped(double from, std::initializer_list<double> delays) {
        double frame = std::round(from / kFrame);
        for (const double delay : delays) {
            const double due = frame * kFrame + delay;
            frame = std::max(frame + 1.0, std::ceil((due - 1e-7) / kFrame));
        }
        return frame * kFrame;
    }
    static void ExpectAt(double actual, double from, std::initializer_list<double> delays) {
        EXPECT_NEAR(actual, Stepped(from, delays), 1e-6) << "started at " << from;
    }

    MemoryKeyValueStore store;
    std::unique_ptr<GameHarness> harness;
};

}  // namespace slidefall
