/*
 * Checks how new rows are made for the bottom of the board: scripted tutorial rows, random rows,
 * rows shaped so that a block above can complete them, and the windows that decide when specials
 * appear. RulesWorld ties the board, the constants and the player to a TestRandom, whose pinned
 * values and draw counter let a test choose an outcome or prove that no draw was made. Generation
 * keeps state between calls in GameStatusData and in the board's _curStoneHang and
 * _blockSpecialHangCount, so many tests set these first, and the order of calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <limits>
#include <string>

#include "RulesWorld.h"
#include "TestRandom.h"

namespace slidefall {
namespace {

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// One line (counted from 1) of a tunables file of the reproductions.
std::string TunableLine(const char* file, int number) {
    // The path is relative, so the tests must run from the directory that holds tests. A file that
    // cannot be opened gives an empty string, which the callers' assertions on the text catch.
    std::ifstream in(std::string("tests/data/repro/") + file);
    std::string line;
    for (int i = 0; i < number && std::getline(in, line); ++i) {
    }
    return line;
}

std::vector<std::int32_t> Lengths(const Blocks::BlocksRow& row) {
    std::vector<std::int32_t> lengths;
    for (const BlockRecordPtr& block : row) lengths.push_back(block->Length);
    return lengths;
}

// Cells covered by the row, column by column.
std::array<bool, kBoardColumns> Covered(const Blocks::BlocksRow& row) {
    std::array<bool, kBoardColumns> covered{};
    for (const BlockRecordPtr& block : row) {
        for (std::int32_t i = 0; i < block->Length; ++i) covered[block->Pos + i] = true;
    }
    return covered;
}

std::int32_t CountSpecial(const Blocks::BlocksRow& row, std::int32_t special) {
    return static_cast<std::int32_t>(
        std::count_if(row.begin(), row.end(),
                      [special](const auto& block) { return block->Special == special; }));
}

// The world draws from random, so random is declared first; blocks and status are references into
// world and must come after it.
class BlocksRowGeneratorTest : public ::testing::Test {
protected:
    // Takes pairs of length and column, in that order, and replaces the whole board. Setting slots
    // does not refresh the map, hence the UpdateMap at the end.
    void BuildRow0(const std::vector<std::pair<std::int32_t, std::int32_t>>& lengthAndPos) {
        blocks.ResetData();
        for (const auto& [length, pos] : lengthAndPos) {
            blocks.SetBlockDataByIndex(
                pos, std::make_shared<BlockRecord>(BlockRecord{length, Red, pos}));
        }
        blocks.UpdateMap();
    }

    testing::TestRandom random;
    RulesWorld world{random};
    Blocks& blocks = world.blocks;
    GameStatus& status = world.constant.GameStatusData;
};

// The first window covers totals above start up to end. Inside it one number is drawn from start +
// 1 to end, and only a draw equal to the end places the special, returning the total. Past the end
// it is placed without a draw and the result is end - 1, here 99. That one less matters: last = 99
// leads to the window 101 to 150, while last = 100 already counts for that window and leads to 151
// to 200. A result of 0 means no special now.
TEST_F(BlocksRowGeneratorTest, ShouldSpecialWindows) {
    const struct {
        const char* what;
        std::int32_t start, end, interval, total, last;
        std::pair<std::int32_t, std::int32_t> range;  // {0, 0}: no draw
        std::int32_t pinned, result;
    } cases[] = {
        {"window not begun", 50, 100, 50, 40, 0, {0, 0}, 0, 0},
        {"window start excluded", 50, 100, 50, 50, 0, {0, 0}, 0, 0},
        {"inside: a hit on the window end", 50, 100, 50, 51, 0, {51, 100}, 100, 51},
        {"inside: any other draw misses", 50, 100, 50, 100, 0, {51, 100}, 99, 0},
        {"window passed: placed now, the next starts at its end",
         50,
         100,
         50,
         101,
         0,
         {0, 0},
         0,
         99},
        {"after a forced one", 50, 100, 50, 120, 99, {101, 150}, 150, 120},
        {"after a hit inside", 50, 100, 50, 120, 60, {101, 150}, 101, 0},
        {"after a hit on the end a window is skipped", 50, 100, 50, 140, 100, {0, 0}, 0, 0},
        {"the window after the skipped one", 50, 100, 50, 160, 100, {151, 200}, 200, 160},
        {"forced again past it", 50, 100, 50, 201, 100, {0, 0}, 0, 199},
        {"gold's first window", 100, 150, 200, 101, 0, {101, 150}, 150, 101},
        {"gold's next windows are wider", 100, 150, 200, 300, 149, {151, 350}, 350, 300},
    };
    for (const auto& c : cases) {
        // A value is pinned only where a draw is expected; otherwise it would stay queued and be
        // used up by a later case.
        if (c.range.second != 0) random.Pin({c.pinned});
        const int drawsBefore = random.Draws();
        EXPECT_EQ(blocks.ShouldSpecial(c.start, c.end, c.interval, c.total, c.last), c.result)
            << c.what;
        EXPECT_EQ(random.Draws() - drawsBefore, c.range.second != 0 ? 1 : 0) << c.what;
        if (c.range.second != 0) {
            EXPECT_EQ(random.LastRange(), c.range) << c.what;
        }
    }
}

TEST_F(BlocksRowGeneratorTest, OneFreeCellLeftAlwaysGetsALengthOneBlock) {
    blocks.UpdateLengthRate(0);  // 24, 52, 76, 100
    // One gap; lengths 3 and 3; then 4, 3 and 2 are drawn again until a 1 fits the last cell.
    random.Pin({0, 60, 60, 90, 70, 40, 10});
    // A drawn number is matched to the cumulative rates: 60 lies between 52 and 76 and gives
    // length 3, while 10 is below 24 and gives 1. Two threes and the gap take seven cells, so the
    // draws 90, 70 and 40 (lengths 4, 3 and 2) do not fit the eighth.
    const Blocks::BlocksRow row = blocks.GetNextBlocksData();
    EXPECT_EQ(random.PinnedLeft(), 0u);
    std::vector<std::int32_t> lengths = Lengths(row);
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(lengths, (std::vector<std::int32_t>{1, 3, 3}));
    const auto covered = Covered(row);
    EXPECT_EQ(std::count(covered.begin(), covered.end(), true), 7);
    EXPECT_EQ(status.TotalBlockCount, 3);
    EXPECT_EQ(blocks._curStoneHang, 1);
}

TEST_F(BlocksRowGeneratorTest, StandardTutorialRowsComeFirstThenRandomRows) {
    testing::TestRandom tutorialRandom;
    RulesWorld tutorial(tutorialRandom, /*inTutorial=*/true);
    std::vector<Blocks::BlocksRow> rows;
    // Scripted rows use no random draws and are not added to TotalBlockCount, so the tutorial does
    // not advance the windows for specials.
    for (int i = 0; i < 10; ++i) rows.push_back(tutorial.blocks.GetNextBlocksData());
    EXPECT_EQ(tutorialRandom.Draws(), 0);
    EXPECT_EQ(tutorial.constant.GameStatusData.TotalBlockCount, 0);
    EXPECT_EQ(*rows[0][0], (BlockRecord{2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(*rows[0][1], (BlockRecord{3, 1, 3, 0, 0, 0}));
    EXPECT_EQ(*rows[5][1], (BlockRecord{4, 5, 4, 0, 0, 0}));
    EXPECT_EQ(*rows[9][2], (BlockRecord{2, 1, 6, 0, 0, 0}));
    const std::vector<std::int32_t> counts = {2, 2, 2, 3, 2, 2, 2, 2, 2, 3};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[i].size(), counts[i]) << "row " << i;

    // A handed-out row belongs to the board once it rises; the script stays as written.
    rows[0][0]->Pos = 40;
    EXPECT_EQ((*tutorial.blocks.GuideBlocks())[0][0]->Pos, 0);

    // The eleventh call finds the script used up: it draws and counts like a normal row, and the
    // script index stays at 10.
    tutorial.blocks.GetNextBlocksData();
    EXPECT_GT(tutorialRandom.Draws(), 0);
    EXPECT_GT(tutorial.constant.GameStatusData.TotalBlockCount, 0);
    EXPECT_EQ(tutorial.player.GetGuideNextHangIndex(), 10);
}

// The tutorial's moves against its script, with a plain stand-in for the game screen: a move
// settles, then the row it owes rises, then rows rise up to the tutorial's refill height (5 rows
// in step 2, else 2), every rise settling in turn.
TEST_F(BlocksRowGeneratorTest, TutorialScriptPlaysThroughWithItsTaughtMoves) {
    testing::TestRandom tutorialRandom;
    RulesWorld tutorial(tutorialRandom, /*inTutorial=*/true);
    Blocks& board = tutorial.blocks;
    // Rows wait two deep below the board, as in the preview.
    std::deque<std::pair<int, Blocks::BlocksRow>> waiting;
    int generated = 0;
    const auto refillQueue = [&] {
        while (waiting.size() < 2) waiting.emplace_back(generated++, board.GetNextBlocksData());
    };
    int lastRisen = -1;
    std::vector<std::vector<std::int32_t>> clearSteps;
    const auto settle = [&] {
        std::vector<std::int32_t> clearHang;
        std::vector<BlockRecordPtr> clearSpecial;
        // Clearing can take the support from blocks above, and falling can fill a row, so the two
        // alternate until neither changes anything.
        while (true) {
            const bool fell = !board.DownBlocks().empty();
            const bool cleared = board.ClearBlocks(clearHang, clearSpecial);
            if (cleared) clearSteps.push_back(clearHang);
            if (!fell && !cleared) break;
        }
    };
    const auto rise = [&] {
        // The first call makes sure that there is a front row to take; the second restores the
        // depth of two before the board settles. UpBlocks has to run before AddBlocks, since the
        // new row needs an empty row 0.
        refillQueue();
        board.UpBlocks();
        board.AddBlocks(waiting.front().second);
        lastRisen = waiting.front().first;
        waiting.pop_front();
        refillQueue();
        settle();
    };
    const auto refill = [&] {
        while (board.GetHangNum() < board.GetMaxHangNumByScore(0)) rise();
    };
    refill();
    // Each pair is the cell of the block and the column to drag it to. Cell 11 is row 1, column 3,
    // so a target of 5 means a shift of 2; cell 36 is column 4 and shifts by -1.
    const std::pair<std::int32_t, std::int32_t> moves[] = {{11, 5}, {8, 2}, {36, 3}, {12, 5}};
    for (const auto& [from, column] : moves) {
        // Drops the clears made by earlier rises, so that only those caused by this move are
        // compared.
        clearSteps.clear();
        ASSERT_TRUE(board.HaveBlock(from));
        board.MoveBlock({column - from % 8, 0, from});
        settle();
        const std::vector<std::vector<std::int32_t>> expected =
            from == 36 ? std::vector<std::vector<std::int32_t>>{{3}, {2}, {1}}
                       : std::vector<std::vector<std::int32_t>>{{0}};
        EXPECT_EQ(clearSteps, expected) << "move from " << from;
        // The step must advance before the refill, because the refill height depends on it: the
        // third move starts in row 4 and needs five rows.
        tutorial.player.CompleteGuide();
        rise();
        refill();
    }
    // Numbers start at 0, so 9 is the tenth and last scripted row; random rows have been generated
    // by then but still wait.
    EXPECT_EQ(lastRisen, 9);
}

TEST_F(BlocksRowGeneratorTest, AlternativeTutorialScriptAndUnknownVersions) {
    testing::TestRandom newRandom;
    RulesWorld newScript(newRandom, /*inTutorial=*/true);
    newScript.constant.GuideVersion = "new";
    newScript.blocks.GenerateGuideBlocks();
    ASSERT_TRUE(newScript.blocks.GuideBlocks());
    const auto& script = *newScript.blocks.GuideBlocks();
    ASSERT_EQ(script.size(), 11u);
    ASSERT_EQ(script[3].size(), 1u);
    EXPECT_EQ(*script[3][0], (BlockRecord{1, 4, 3, 0, 0, 0}));
    EXPECT_EQ(*script[7][0], (BlockRecord{4, 1, 2, 0, 0, 0}));

    testing::TestRandom otherRandom;
    RulesWorld other(otherRandom, /*inTutorial=*/true);
    other.constant.GuideVersion = "old";
    // With a version it does not know, the board has no script and falls back to a counted random
    // row, even in the tutorial.
    other.blocks.GetNextBlocksData();
    EXPECT_FALSE(other.blocks.GuideBlocks());
    EXPECT_GT(other.constant.GameStatusData.TotalBlockCount, 0);
}

TEST_F(BlocksRowGeneratorTest, CanClearRowLeavesTheGapUnderTheChosenBlock) {
    // The only candidate covers columns 3 and 4, so the new row must fill the other six.
    BuildRow0({{2, 3}});
    const std::int32_t stoneHang = blocks._curStoneHang;
    const Blocks::BlocksRow row = blocks.GetNextBlocksDataCanClear();
    const auto covered = Covered(row);
    for (std::int32_t column = 0; column < kBoardColumns; ++column) {
        EXPECT_EQ(covered[column], column != 3 && column != 4) << column;
    }
    EXPECT_EQ(CountSpecial(row, SpecialCommon), static_cast<std::int32_t>(row.size()));
    EXPECT_EQ(status.TotalBlockCount, static_cast<std::int32_t>(row.size()));
    EXPECT_EQ(blocks._curStoneHang, stoneHang);

    // Risen, the chosen block falls into the gap and row 0 clears.
    blocks.UpBlocks();
    blocks.AddBlocks(row);
    EXPECT_EQ(blocks.DownBlocks().size(), 1u);
    std::vector<std::int32_t> clearHang;
    std::vector<BlockRecordPtr> clearSpecial;
    EXPECT_TRUE(blocks.ClearBlocks(clearHang, clearSpecial));
    EXPECT_EQ(clearHang, std::vector<std::int32_t>{0});
}

TEST_F(BlocksRowGeneratorTest, CanClearRowPicksAmongBlocksOfUpToThreeCells) {
    BuildRow0({{1, 0}, {4, 1}, {3, 5}});
    // The four at column 1 is too long to be a candidate, so index 1 skips it.
    random.Pin({1});  // the second candidate: the three at column 5
    const auto covered = Covered(blocks.GetNextBlocksDataCanClear());
    EXPECT_EQ(covered, (std::array<bool, 8>{true, true, true, true, true, false, false, false}));
}

TEST_F(BlocksRowGeneratorTest, CanClearWithOnlyFoursInRowZeroGivesARandomRow) {
    BuildRow0({{4, 0}, {4, 4}});
    const std::int32_t stoneHang = blocks._curStoneHang;
    const auto covered = Covered(blocks.GetNextBlocksDataCanClear());
    // Only a random row moves _curStoneHang on, as the test of the clearable row shows, so the
    // step of one proves the fallback.
    EXPECT_EQ(blocks._curStoneHang, stoneHang + 1);
    EXPECT_GE(std::count(covered.begin(), covered.end(), false), 1);
}

TEST_F(BlocksRowGeneratorTest, RainbowComesByChanceFromTheMinimumAndSurelyAtTheMaximum) {
    world.constant.SpecialRainbowSwitch = true;
    world.constant.SpecialBronzeSwitch = false;
    world.constant.SpecialGoldSwitch = false;
    // With a rate of -1 the chance never hits and the rainbow is forced in the eighth row; with
    // 100 it hits at the first chance, in the fifth. Three rounds show that the count starts over
    // after each rainbow.
    const struct { std::int32_t rate, every; } cases[] = {{-1, 8}, {100, 5}};
    for (const auto& c : cases) {
        world.constant.BlockSpecialRate = c.rate;
        blocks._blockSpecialHangCount = 0;
        for (int i = 1; i <= 3 * c.every; ++i) {
            const auto row = blocks.GetNextBlocksData();
            EXPECT_EQ(CountSpecial(row, SpecialRainbow), i % c.every == 0 ? 1 : 0)
                << "rate " << c.rate << " row " << i;
        }
    }
}

TEST_F(BlocksRowGeneratorTest, RainbowRowsCarryNoBronze) {
    world.constant.SpecialRainbowSwitch = true;
    world.constant.BlockSpecialRate = -1;
    world.constant.SpecialGoldSwitch = false;
    // Seven rows without a rainbow make the next one the eighth, where it is forced.
    blocks._blockSpecialHangCount = 7;
    // Far past the first bronze window: every row asked gets a bronze.
    status.TotalBlockCount = 1000;
    const auto rainbowRow = blocks.GetNextBlocksData();
    EXPECT_EQ(CountSpecial(rainbowRow, SpecialRainbow), 1);
    EXPECT_EQ(CountSpecial(rainbowRow, SpecialBronze), 0);
    // The rainbow row must leave the bronze window unused, or the overdue bronze would be lost
    // instead of moving to the next row.
    EXPECT_EQ(status.LastBronze, 0);
    const auto nextRow = blocks.GetNextBlocksData();
    EXPECT_EQ(CountSpecial(nextRow, SpecialBronze), 1);
    EXPECT_EQ(status.LastBronze, 99);
}

TEST_F(BlocksRowGeneratorTest, NoGoldWhileOneIsOnTheBoardOrWaiting) {
    world.constant.SpecialBronzeSwitch = false;
    status.TotalBlockCount = 1000;
    bool goldWaiting = true;
    blocks.SetReadyGroupQuery([&goldWaiting](std::int32_t special, std::int32_t count) {
        return goldWaiting && special == SpecialGold && count == 1;
    });
    EXPECT_EQ(CountSpecial(blocks.GetNextBlocksData(), SpecialGold), 0);
    EXPECT_EQ(status.LastGold, 0);

    goldWaiting = false;
    BuildRow0({{1, 0}});
    // The record is shared with the slot, so this edit turns the block on the board to gold; its
    // cells do not change, so the map stays right.
    blocks.GetBlockDataByIndex(0)->Special = SpecialGold;
    EXPECT_EQ(CountSpecial(blocks.GetNextBlocksData(), SpecialGold), 0);

    blocks.ResetData();
    EXPECT_EQ(CountSpecial(blocks.GetNextBlocksData(), SpecialGold), 1);
    // The total of 1000 is past gold's first window, which ends at 150, so the forced result is
    // 149.
    EXPECT_EQ(status.LastGold, 149);
}

TEST_F(BlocksRowGeneratorTest, UnreadableWindowsKeepTheirDefaults) {
    world.constant.SpecialGoldSwitch = false;
    world.constant.SpecialBronzeRandom = "10,20,0";  // an interval of 0 could never advance
    status.TotalBlockCount = 30;
    // With the text read, a window ending at 20 would force a bronze now; the default waits.
    EXPECT_EQ(CountSpecial(blocks.GetNextBlocksData(), SpecialBronze), 0);
    EXPECT_EQ(status.LastBronze, 0);
}

TEST_F(BlocksRowGeneratorTest, TunableListsThatOverflowAreRefusedWithTheDefaults) {
    const std::string window = TunableLine("tunable_bronze_window_big_interval.txt", 3);
    // Pins the text that was read: a missing file would also end in the defaults and let the
    // checks below pass for the wrong reason.
    ASSERT_EQ(window, "0,8,2147483647");
    world.constant.SpecialGoldSwitch = false;
    world.constant.SpecialBronzeRandom = window;
    status.TotalBlockCount = 30;
    // Read, the window ending at 8 would force a bronze now; the default waits.
    EXPECT_EQ(CountSpecial(blocks.GetNextBlocksData(), SpecialBronze), 0);
    EXPECT_EQ(status.LastBronze, 0);

    const std::string weights = TunableLine("tunable_goldeff_weights_sum_overflow.txt", 1);
    ASSERT_EQ(weights, "2147483647:2147483647:1");
    world.constant.SpecialGoldEffWeight = weights;
    // The default clears a colour whatever the draw.
    for (const std::int32_t draw : {1, 50, 100}) {
        random.Pin({draw});
        EXPECT_EQ(blocks.GetSpecialGoldEffType(), 0) << draw;
    }
}

TEST_F(BlocksRowGeneratorTest, StoredCountersAtThe32BitLimitSaturate) {
    status.TotalBlockCount = kMaxInt;
    status.LastBronze = kMaxInt;
    status.LastGold = kMaxInt;
    const int drawsBefore = random.Draws();
    // The window after such a last value would lie beyond any 32-bit total, so there is neither a
    // draw nor a special.
    EXPECT_EQ(blocks.ShouldSpecial(50, 100, 50, kMaxInt, kMaxInt), 0);
    EXPECT_EQ(random.Draws(), drawsBefore);
    for (int rise = 0; rise < 5; ++rise) {
        const Blocks::BlocksRow row = blocks.GetNextBlocksData();
        EXPECT_FALSE(row.empty());
    }
    EXPECT_EQ(status.TotalBlockCount, kMaxInt);
    EXPECT_EQ(status.LastBronze, kMaxInt);
    EXPECT_EQ(status.LastGold, kMaxInt);

    Count low = std::numeric_limits<std::int32_t>::min();
    --low;
    Count high = kMaxInt;
    ++high;
    // Widening to 64 bits is not enough here, as this sum exceeds that range too; Count has to
    // limit the result without wrapping.
    high += std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(low, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(high, kMaxInt);
}

TEST_F(BlocksRowGeneratorTest, WindowsAreReadOnceForTheBoard) {
    world.constant.SpecialGoldSwitch = false;
    world.constant.SpecialBronzeRandom = "0,5,5";
    blocks.GetNextBlocksData();
    // This text comes too late. Under the first one, a total of 100 is past the window ending at 5
    // and forces a bronze; under this one, the window would not begin before 500.
    world.constant.SpecialBronzeRandom = "500,600,50";
    status.TotalBlockCount = 100;
    status.LastBronze = 0;
    EXPECT_EQ(CountSpecial(blocks.GetNextBlocksData(), SpecialBronze), 1);
}

}  // namespace
}  // namespace slidefall
