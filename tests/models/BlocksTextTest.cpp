/*
 * Turns boards into text and back and checks that nothing is lost or wrongly accepted on the way.
 * Boards made by Build or RandomSettledBoard go out through GetBlocksDataText and come back
 * through SetBlocksDataFromText. Results are compared as text, record by record, and with
 * BrokenInvariant, which also checks the map of covered cells. A refused load must give a reason
 * and leave the board as it was. The last two tests take the same text through the key-value
 * store.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "BoardFixtures.h"
#include "models/Blocks.h"
#include "models/BlocksText.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"

namespace slidefall {
namespace {

using fixtures::Build;

class BlocksTextTest : public testing::Test {
protected:
    // Members are constructed in declaration order, so the constant and the clock must stay above
    // the tools and the board built from them.
    Constant constant;
    FixedClock clock;
    Tools tools{1, clock};
    Blocks blocks{constant, tools};
};

// "[" + 80 elements + "]" where element slot is given and every other one is a zero record.
std::string BoardText(std::int32_t slot, const std::string& element,
                      const std::string& others = "[0,0,0,0,0,0]") {
    std::string text = "[";
    for (std::int32_t i = 0; i < kBoardCells; ++i) {
        if (i > 0) text += ",";
        // A slot of -1 matches no index, so the whole board is made of others;
        // LegalEdgeValuesAreAccepted relies on this.
        text += i == slot ? element : others;
    }
    return text + "]";
}

TEST_F(BlocksTextTest, OneBlueDominoIsWrittenCompactly) {
    Build(blocks, {{2, 0, SpecialCommon, IceNone, Blue}});
    EXPECT_EQ(blocks.GetBlocksDataText(), BoardText(0, "[2,1,0,0,0,0]"));
    // 28 characters are the opening bracket, two 13-character records and the comma between them.
    // This pins that slot 1, though covered by the domino, is written as a zero record.
    EXPECT_EQ(blocks.GetBlocksDataText().substr(0, 28), "[[2,1,0,0,0,0],[0,0,0,0,0,0]");
}

TEST_F(BlocksTextTest, EveryFieldIsWrittenInKeyOrder) {
    Build(blocks, {{3, 45, SpecialBronze, IceBroken, Pink}});
    // MakeRecord sets Prop to 0, so a nonzero Prop has to be put straight into the shared record.
    blocks.GetBlocksData()[45]->Prop = 9;
    EXPECT_EQ(blocks.GetBlocksDataText(), BoardText(45, "[3,3,45,2,1,9]"));
}

TEST_F(BlocksTextTest, SaveLoadSaveIsIdentityOnRandomBoards) {
    SeededRandom random(20240601);
    Constant otherConstant;
    // One target board serves all 500 rounds, so a load must also wipe out what the previous round
    // left behind.
    Blocks restored{otherConstant, tools};
    for (int board = 0; board < 500; ++board) {
        // A height of 0 leaves the freshly reset board, so empty boards are part of the sample.
        fixtures::RandomSettledBoard(blocks, random, random.NumFromRange(0, 10));
        const std::string saved = blocks.GetBlocksDataText();
        std::string reason;
        ASSERT_TRUE(restored.SetBlocksDataFromText(saved, reason)) << reason << "\n" << saved;
        EXPECT_EQ(restored.GetBlocksDataText(), saved);
        for (std::int32_t cell = 0; cell < kBoardCells; ++cell) {
            ASSERT_EQ(*restored.GetBlocksData()[cell], *blocks.GetBlocksData()[cell]);
            // The text holds records and no map, so this shows that loading rebuilds the map as
            // well.
            ASSERT_EQ(restored.IsEmpty(cell), blocks.IsEmpty(cell));
        }
    }
}

// The writer builds the text by hand; any record it holds, empty slots and extreme values
// included, must come out as the JSON library writes the same array.
TEST_F(BlocksTextTest, WrittenTextIsTheCompactJsonOfTheRecords) {
    SeededRandom random(77);
    // The minimum is written as a subtraction because 2147483648 does not fit a 32-bit int, and
    // the literal would take another type.
    constexpr std::int32_t kExtremes[] = {0, -1, 2147483647, -2147483647 - 1, 12345};
    for (int board = 0; board < 50; ++board) {
        BlocksData data;
        nlohmann::json expected = nlohmann::json::array();
        for (std::int32_t slot = 0; slot < kBoardCells; ++slot) {
            if (random.NumFromRange(0, 3) == 0) {
                expected.push_back(nullptr);
                continue;
            }
            const auto pick = [&random, &kExtremes] {
                const auto last = static_cast<std::int32_t>(std::size(kExtremes)) - 1;
                return kExtremes[random.NumFromRange(0, last)];
            };
            // These values need not form a legal board: Write is handed the bare records, so no
            // board check stands in the way.
            BlockRecord record{pick(), pick(), pick(), pick(), pick(), pick()};
            data[slot] = std::make_shared<BlockRecord>(record);
            expected.push_back(
                {record.Length, record.Color, record.Pos, record.Special, record.Ice, record.Prop});
        }
        // dump() without arguments adds no whitespace, so the comparison also pins the compact
        // spacing.
        ASSERT_EQ(BlocksText::Write(data), expected.dump());
    }
}

TEST_F(BlocksTextTest, NullElementsAreEmptySlots) {
    std::string reason;
    ASSERT_TRUE(blocks.SetBlocksDataFromText(BoardText(9, "[3,2,9,0,2,0]", "null"), reason))
        << reason;
    // BrokenInvariant reports a null record as a fault, so an empty result means the null slots
    // were filled with zero records.
    EXPECT_EQ(fixtures::BrokenInvariant(blocks), "");
    EXPECT_TRUE(blocks.HaveIce(9));
    // The block covers cells 9 to 11, all in row 1, so two rows are in use.
    EXPECT_EQ(blocks.GetHangNum(), 2);
    EXPECT_EQ(blocks.GetBlocksDataText(), BoardText(9, "[3,2,9,0,2,0]"));
}

TEST_F(BlocksTextTest, IllegalBoardsAreRefusedWholeWithAReason) {
    // Some cases hang on a single step. The 79-element text cuts the six characters "[null," and
    // puts the bracket back. 4294967297 is 2^32 + 1 and would pass as 1 if cut to 32 bits. A block
    // of 3 at cell 6 ends at 6 + 3 - 1 = 8, which is row 1.
    struct Case {
        const char* what;
        std::string text;
        // A fragment of the expected reason, so the case must fail on the intended rule while the
        // full wording stays free to change.
        const char* reasonHas;
    } const cases[] = {
        {"not JSON", "[[2,1,0,0,0,0],", "JSON"},
        {"empty text", "", "JSON"},
        {"an object", R"({"a":1})", "80 elements"},
        {"79 elements", "[" + BoardText(0, "null").substr(6), "80 elements"},
        {"81 elements", BoardText(0, "null,null"), "80 elements"},
        {"five values", BoardText(3, "[1,1,3,0,0]"), "six integers"},
        {"seven values", BoardText(3, "[1,1,3,0,0,0,0]"), "six integers"},
        {"a number for a record", BoardText(3, "7"), "six integers"},
        {"a fraction", BoardText(3, "[1,1.5,3,0,0,0]"), "32-bit integer"},
        {"a whole float", BoardText(3, "[1.0,1,3,0,0,0]"), "32-bit integer"},
        {"a string", BoardText(3, "[1,\"1\",3,0,0,0]"), "32-bit integer"},
        {"a boolean", BoardText(3, "[1,true,3,0,0,0]"), "32-bit integer"},
        {"beyond 32 bits", BoardText(3, "[1,1,3,0,0,4294967297]"), "32-bit integer"},
        {"below 32 bits", BoardText(3, "[1,1,3,0,0,-2147483649]"), "32-bit integer"},
        {"Pos past cell 79", BoardText(79, "[1,1,80,0,0,0]"), "slot"},
        {"negative Pos", BoardText(0, "[1,1,-1,0,0,0]"), "slot"},
        {"record off its slot", BoardText(3, "[1,1,4,0,0,0]"), "slot"},
        {"block crossing its row", BoardText(6, "[3,1,6,0,0,0]"), "row"},
        {"block reaching past cell 79", BoardText(78, "[4,1,78,0,0,0]"), "row"},
        {"Length 5", BoardText(0, "[5,1,0,0,0,0]"), "Length"},
        {"negative Length", BoardText(0, "[-1,1,0,0,0,0]"), "Length"},
        {"Color 0 on a block", BoardText(0, "[1,0,0,0,0,0]"), "Color"},
        {"Color 6", BoardText(0, "[1,6,0,0,0,0]"), "Color"},
        {"Special 5", BoardText(0, "[1,1,0,5,0,0]"), "Special"},
        {"negative Special", BoardText(0, "[1,1,0,-1,0,0]"), "Special"},
        {"Ice 3", BoardText(0, "[1,1,0,0,3,0]"), "Ice"},
        {"negative Ice", BoardText(0, "[1,1,0,0,-1,0]"), "Ice"},
        {"empty slot with a gold mark", BoardText(5, "[0,0,0,3,0,0]"), "empty slot"},
        {"empty slot with a Pos", BoardText(5, "[0,0,5,0,0,0]"), "empty slot"},
    };
    // The block at 2 covers cells 2 to 4 and the cube sits at 3. Both records are legal alone, so
    // the fault shows only when they are compared with one another. BoardText can place one
    // element, hence the edit as JSON.
    const std::string overlap = [] {
        nlohmann::json board = nlohmann::json::parse(BoardText(2, "[3,1,2,0,0,0]"));
        board[3] = {1, 2, 3, 0, 0, 0};
        return board.dump();
    }();
    for (const auto& c : cases) {
        // Rebuilding for each case keeps a wrongly accepted board from spoiling the cases after
        // it.
        Build(blocks, {{4, 8, SpecialGold}});
        const std::string before = blocks.GetBlocksDataText();
        std::string reason;
        EXPECT_FALSE(blocks.SetBlocksDataFromText(c.text, reason)) << c.what;
        EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << c.what << ": " << reason;
        EXPECT_EQ(blocks.GetBlocksDataText(), before) << c.what << ": the board must not change";
        // Equal text cannot reveal a map altered by a half-done load; this check does.
        EXPECT_EQ(fixtures::BrokenInvariant(blocks), "") << c.what;
    }
    std::string reason;
    EXPECT_FALSE(blocks.SetBlocksDataFromText(overlap, reason));
    EXPECT_NE(reason.find("overlaps"), std::string::npos) << reason;
}

TEST_F(BlocksTextTest, LegalEdgeValuesAreAccepted) {
    // The first text takes the highest accepted Color, Special and Ice, in a block whose last cell
    // is 76 + 4 - 1 = 79. Prop may be any of the 32-bit extremes shown. The last text shows that
    // whitespace around the array is allowed.
    const std::string texts[] = {
        BoardText(76, "[4,5,76,4,2,-2147483648]"),
        BoardText(0, "[1,1,0,0,0,2147483647]"),
        BoardText(-1, "null"),
        " " + BoardText(-1, "[0,0,0,0,0,0]") + "\n",
    };
    for (const std::string& text : texts) {
        std::string reason;
        EXPECT_TRUE(blocks.SetBlocksDataFromText(text, reason)) << reason << "\n" << text;
        EXPECT_EQ(fixtures::BrokenInvariant(blocks), "");
    }
}

TEST_F(BlocksTextTest, SavedBoardSurvivesARelaunch) {
    MemoryKeyValueStore store;
    ManagerLocalData localData(store);
    Build(blocks, {{2, 0}, {3, 9, SpecialGold, IceFrozen, Yellow}});
    blocks.SaveBlocksData(localData);
    EXPECT_EQ(store.GetString("BLOCKS_DATA"), blocks.GetBlocksDataText());
    ASSERT_TRUE(localData.SaveData());

    MemoryKeyValueStore relaunched = store.Relaunched();
    ManagerLocalData relaunchedData(relaunched);
    // The new board shares the constant and tools but gets its blocks from the relaunched store
    // alone.
    Blocks restored(constant, tools);
    std::string reason;
    ASSERT_TRUE(restored.LoadBlocksData(relaunchedData, reason)) << reason;
    EXPECT_EQ(restored.GetBlocksDataText(), blocks.GetBlocksDataText());
    EXPECT_TRUE(restored.HaveIce(9));
}

TEST_F(BlocksTextTest, MissingOrDamagedSavedBoardMeansNoSavedGame) {
    MemoryKeyValueStore store;
    ManagerLocalData localData(store);
    Build(blocks, {{4, 16}});
    const std::string before = blocks.GetBlocksDataText();
    std::string reason;
    EXPECT_FALSE(blocks.LoadBlocksData(localData, reason));
    EXPECT_EQ(reason, "no saved board");
    // Writing straight to the store bypasses SaveBlocksData. The block would end at 7 + 4 - 1 =
    // 10, in the next row, so loading must apply the same checks as SetBlocksDataFromText.
    store.SetString("BLOCKS_DATA", BoardText(7, "[4,2,7,0,0,0]"));
    EXPECT_FALSE(blocks.LoadBlocksData(localData, reason));
    EXPECT_NE(reason.find("row"), std::string::npos) << reason;
    EXPECT_EQ(blocks.GetBlocksDataText(), before);
}

}  // namespace
}  // namespace slidefall
