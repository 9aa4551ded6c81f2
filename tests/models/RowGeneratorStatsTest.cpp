// Seeded statistics over long generations. A fixed seed makes every run draw the same numbers, so
// these tests cannot flake: they either always pass or always fail for the code under test. The
// tolerances are what a change of seed or of draw order could legitimately move the figures by:
// 0.01 absolute on shares estimated from 100,000 rows (or blocks) is over six standard errors
// (a share's standard error is at most sqrt(0.25 / 100000) = 0.0016), so a correct generator
// stays inside for any seed while a wrong table row, band or length rule moves a share by more.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <string>

#include "RulesWorld.h"

namespace slidefall {
namespace {

constexpr int kRows = 100000;
// Long enough for hundreds of bronze and gold windows.
constexpr int kSpecialRows = 30000;
constexpr double kTolerance = 0.01;

// Chances in 101 of each length 1..4 for a cumulative mix, as the draw 0..100 meets it.
std::array<double, 5> LengthChances(const LengthRateItem& mix) {
    return {0.0, (mix.rate_1 + 1) / 101.0, (mix.rate_2 - mix.rate_1) / 101.0,
            (mix.rate_3 - mix.rate_2) / 101.0, (mix.rate_4 - mix.rate_3) / 101.0};
}

// Expected number of blocks of each length in a row of `free` cells filled by drawing lengths
// with the given chances and drawing again whenever one does not fit.
std::array<double, 5> ExpectedLengthCounts(const std::array<double, 5>& chances, int free) {
    std::array<std::array<double, 5>, 9> counts{};
    for (int f = 1; f <= free; ++f) {
        double fitting = 0.0;
        for (int l = 1; l <= std::min(f, 4); ++l) fitting += chances[l];
        for (int l = 1; l <= std::min(f, 4); ++l) {
            const double p = chances[l] / fitting;
            counts[f][l] += p;
            for (int m = 1; m <= 4; ++m) counts[f][m] += p * counts[f - l][m];
        }
    }
    return counts[free];
}

struct RowCheck {
    int gaps = 0;
    std::string broken;
};

// Layout of a generated row: ordered, inside the row, no overlaps, proper colours.
RowCheck CheckRow(const Blocks::BlocksRow& row) {
    RowCheck check;
    std::int32_t next = 0;
    for (const BlockRecordPtr& block : row) {
        if (block->Pos < next) check.broken = "blocks overlap or are out of order";
        if (block->Length < 1 || block->Length > 4) check.broken = "bad length";
        if (block->Color < Blue || block->Color > Yellow) check.broken = "bad colour";
        if (block->Ice != 0 || block->Prop != 0) check.broken = "ice or prop set";
        check.gaps += block->Pos - next;
        next = block->Pos + block->Length;
    }
    if (next > kBoardColumns) check.broken = "row longer than the board";
    check.gaps += kBoardColumns - next;
    return check;
}

class RowGeneratorStatsTest : public ::testing::Test {
protected:
    SeededRandom random{20261222};
    RulesWorld world{random};
    Blocks& blocks = world.blocks;
    GameStatus& status = world.constant.GameStatusData;
};

TEST_F(RowGeneratorStatsTest, GapsAndLengthsFollowTheTables) {
    for (const std::int32_t moves : {0, 200}) {
        blocks.UpdateLengthRate(moves);
        const auto chances = LengthChances(*blocks.CurLengthRate());
        std::array<int, 4> rowsWithGaps{};
        std::array<double, 5> lengthCount{};
        double blocksSeen = 0;
        for (int i = 0; i < kRows; ++i) {
            const auto row = blocks.GetNextBlocksData();
            const RowCheck check = CheckRow(row);
            ASSERT_EQ(check.broken, "") << "row " << i;
            ASSERT_TRUE(check.gaps >= 1 && check.gaps <= 3)
                << "row " << i << " gaps " << check.gaps;
            ++rowsWithGaps[check.gaps];
            for (const auto& block : row) ++lengthCount[block->Length];
            blocksSeen += static_cast<double>(row.size());
        }
        // Draws 0..55 give one gap, 56..82 two and 83..100 three.
        const double gapShares[] = {0.0, 56 / 101.0, 27 / 101.0, 18 / 101.0};
        std::array<double, 5> expectedCount{};
        for (int gaps = 1; gaps <= 3; ++gaps) {
            EXPECT_NEAR(rowsWithGaps[gaps] / double(kRows), gapShares[gaps], kTolerance)
                << gaps << " gaps, moves " << moves;
            const auto counts = ExpectedLengthCounts(chances, kBoardColumns - gaps);
            for (int l = 1; l <= 4; ++l) expectedCount[l] += gapShares[gaps] * counts[l];
        }
        const double expectedBlocks =
            expectedCount[1] + expectedCount[2] + expectedCount[3] + expectedCount[4];
        for (int l = 1; l <= 4; ++l) {
            EXPECT_NEAR(lengthCount[l] / blocksSeen, expectedCount[l] / expectedBlocks, kTolerance)
                << "length " << l << ", moves " << moves;
        }
    }
}

TEST_F(RowGeneratorStatsTest, SingleLengthDrawsFollowTheMix) {
    for (const std::int32_t moves : {0, 10, 40, 160}) {
        blocks.UpdateLengthRate(moves);
        const auto chances = LengthChances(*blocks.CurLengthRate());
        std::array<int, 5> seen{};
        for (int i = 0; i < kRows; ++i) ++seen[blocks.GetRandomLength()];
        for (int l = 1; l <= 4; ++l) {
            EXPECT_NEAR(seen[l] / double(kRows), chances[l], kTolerance)
                << "length " << l << ", moves " << moves;
        }
    }
}

// The windows a special block must land in: (end - width, end], then interval wide. A hit on a
// window's end skips the next window; a window passed without a hit places the block at once and
// records end - 1.
struct WindowTracker {
    std::int32_t width, end, interval;

    std::string Place(std::int32_t recorded, std::int32_t total) {
        const bool hit = recorded == total && total > end - width && total <= end;
        const bool forced = recorded == end - 1 && total > end;
        if (!hit && !forced) {
            return "recorded " + std::to_string(recorded) + " at total " + std::to_string(total) +
                   " outside the window ending at " + std::to_string(end);
        }
        end += recorded == end ? 2 * interval : interval;
        width = interval;
        return {};
    }
    bool Overdue(std::int32_t total) const { return total > end; }
};

TEST_F(RowGeneratorStatsTest, BronzeLandsInEveryWindow) {
    world.constant.SpecialGoldSwitch = false;
    WindowTracker bronze{50, 100, 50};
    int placed = 0;
    for (int i = 0; i < kSpecialRows; ++i) {
        const auto row = blocks.GetNextBlocksData();
        int bronzes = 0;
        for (const auto& block : row) bronzes += block->Special == SpecialBronze;
        ASSERT_LE(bronzes, 1);
        if (bronzes == 1) {
            ASSERT_EQ(bronze.Place(status.LastBronze, status.TotalBlockCount), "") << "row " << i;
            ++placed;
        } else {
            ASSERT_FALSE(bronze.Overdue(status.TotalBlockCount)) << "row " << i;
        }
    }
    // About one per 50 blocks, fewer by the windows skipped after hits on a window's end.
    EXPECT_GT(placed, status.TotalBlockCount / 50 * 9 / 10);
    EXPECT_LE(placed, status.TotalBlockCount / 50);
}

TEST_F(RowGeneratorStatsTest, GoldLandsInItsWindowsAndNeverWhileOneWaits) {
    // Rows wait two deep below the board; a gold block that has risen stays on the board for five
    // rows before the player clears it.
    std::deque<bool> waitingGold;
    int goldRowsOnBoard = 0;
    const auto goldAround = [&] {
        return goldRowsOnBoard > 0 || std::count(waitingGold.begin(), waitingGold.end(), true) > 0;
    };
    blocks.SetReadyGroupQuery([&](std::int32_t special, std::int32_t count) {
        return special == SpecialGold && count == 1 && goldAround();
    });
    WindowTracker gold{50, 150, 200};
    int placed = 0, suppressedRows = 0;
    for (int i = 0; i < kSpecialRows; ++i) {
        const bool goldBefore = goldAround();
        suppressedRows += goldBefore;
        const auto row = blocks.GetNextBlocksData();
        int golds = 0;
        for (const auto& block : row) golds += block->Special == SpecialGold;
        ASSERT_LE(golds, 1);
        if (golds == 1) {
            ASSERT_FALSE(goldBefore) << "gold placed while one waits, row " << i;
            ASSERT_EQ(gold.Place(status.LastGold, status.TotalBlockCount), "") << "row " << i;
            ++placed;
        }
        waitingGold.push_back(golds == 1);
        if (goldRowsOnBoard > 0) --goldRowsOnBoard;
        if (waitingGold.size() > 2) {
            if (waitingGold.front()) goldRowsOnBoard = 5;
            waitingGold.pop_front();
        }
    }
    // Windows are 200 blocks wide; a gold block that waits long covers several of them.
    EXPECT_GT(placed, status.TotalBlockCount / 200 * 3 / 4);
    EXPECT_GT(suppressedRows, 1000);
}

}  // namespace
}  // namespace slidefall
