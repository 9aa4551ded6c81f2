/*
 * Writes a text record of the rows the rules generate, so that a change in the rules shows up as a
 * changed line. RowCatalog plays the seeds in order; PlaySeed gives each its own RulesWorld, so no
 * board or random stream carries over between seeds. For each row it sets the score, draws the
 * row, raises and settles the board, then prints the state with the row as formatted by RowText.
 */
#include "RowCatalog.h"

#include <sstream>

#include "RulesWorld.h"

namespace slidefall {

namespace {

// Both tables are indexed by a block's raw Color and Special values, so their order must follow
// those values.
constexpr char kColorLetters[] = "?bgpry";
constexpr const char* kSpecialNames[] = {"", "rainbow", "bronze", "gold", "stone"};

// The row's cells left to right: a colour letter per cell, capital at a block's first cell, '.' for
// a gap, then each special block as name@column.
std::string RowText(const Blocks::BlocksRow& row) {
    std::string cells(kBoardColumns, '.');
    std::string specials;
    for (const BlockRecordPtr& block : row) {
        for (std::int32_t i = 0; i < block->Length; ++i) {
            // A block with Length 3, Color 2 and Special 3 at Pos 4 fills columns 4 to 6 with
            // "Ggg" and adds " gold@4".
            const char letter = kColorLetters[block->Color];
            cells[block->Pos + i] = i == 0 ? static_cast<char>(letter - 'a' + 'A') : letter;
        }
        if (block->Special != SpecialCommon) {
            specials +=
                std::string(" ") + kSpecialNames[block->Special] + '@' + std::to_string(block->Pos);
        }
    }
    return cells + specials;
}

void Settle(Blocks& blocks) {
    std::vector<std::int32_t> clearHang;
    std::vector<BlockRecordPtr> clearSpecial;
    // The short circuit lets clearing run only once nothing falls any more; a clear can open new
    // gaps, so falling is tried again.
    while (!blocks.DownBlocks().empty() || blocks.ClearBlocks(clearHang, clearSpecial)) {
    }
}

void PlaySeed(std::uint64_t seed, std::int32_t rows, std::ostream& out) {
    SeededRandom rules(seed);
    RulesWorld world(rules);
    Blocks& blocks = world.blocks;
    GameStatus& status = world.constant.GameStatusData;
    world.player.SetBestScore(static_cast<std::int64_t>(seed - 1) * 2700);

    std::int32_t pendingCanClear = 0;
    for (std::int32_t i = 0; i < rows; ++i) {
        const std::int32_t score = 37 * i * i;
        status.SlideNumber = i;
        world.player.SetCurScore(score);
        blocks.UpdateLengthRate(status.SlideNumber);
        const std::int32_t level = blocks.UpdateLevelByScore(score);

        // A result of 2 makes this row and the next sure to clear; the check is asked again on the
        // row after.
        if (pendingCanClear == 0) pendingCanClear = blocks.CheckSpecialProtect();
        const bool canClear = pendingCanClear > 0;
        if (canClear) --pendingCanClear;
        const Blocks::BlocksRow row =
            canClear ? blocks.GetNextBlocksDataCanClear() : blocks.GetNextBlocksData();

        // A board about to overflow starts over, as a new game's board would.
        if (blocks.GetHangNum() >= kBoardRows) blocks.ResetData();
        blocks.UpBlocks();
        blocks.AddBlocks(row);
        Settle(blocks);
        const auto frozen = blocks.GetIceBlocks();

        out << "seed " << seed << " row " << i << " moves " << status.SlideNumber << " score "
            << score << " level " << level << " unit " << blocks.GetUnitBlockScoreByCurScore(score)
            << " refill " << blocks.GetMaxHangNumByScore(score)
            << (canClear ? " clear " : " random ") << RowText(row) << " | total "
            << status.TotalBlockCount << " height " << blocks.GetHangNum() << " froze "
            << (frozen ? frozen->size() : 0) << " ice " << blocks.GetCurIceCount() << '\n';
    }
}

}  // namespace

std::string RowCatalog(std::uint64_t firstSeed, std::uint64_t lastSeed, std::int32_t rowsPerSeed) {
    std::ostringstream out;
    for (std::uint64_t seed = firstSeed; seed <= lastSeed; ++seed) PlaySeed(seed, rowsPerSeed, out);
    return out.str();
}

}  // namespace slidefall
