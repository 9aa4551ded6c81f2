/*
 * Feeds damaged board texts to the loader and checks its verdict against a separate judgement of
 * the same text. Mutator starts from the JSON of a settled random board, edits its structure and
 * sometimes its characters, or makes up a text from scratch. The first test compares acceptance
 * with IsLegalBoardText and looks at the board afterwards; the second runs the hand-written reader
 * and the JSON reader on one text and compares result, reason and records. The generators have
 * fixed seeds, so a failing round can be repeated.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>

#include "BoardFixtures.h"
#include "models/Blocks.h"
#include "models/BlocksText.h"

namespace slidefall {
namespace {

using nlohmann::json;

// Judges a text on its own: the board it describes is legal when it is an array of 80 elements,
// each null or six 32-bit integers, whose records pass the fixtures' independent check.
bool IsLegalBoardText(const std::string& text) {
    // With exceptions turned off, a text that does not parse comes back as a discarded value,
    // which the next line turns into a refusal.
    const json board = json::parse(text, nullptr, false);
    if (board.is_discarded() || !board.is_array() || board.size() != 80) return false;
    // Starts as all zeros, so a null element and a record of six zeros look the same to the check
    // at the end.
    fixtures::RecordValues records{};
    for (std::size_t slot = 0; slot < 80; ++slot) {
        const json& element = board[slot];
        if (element.is_null()) continue;
        if (!element.is_array() || element.size() != 6) return false;
        std::int32_t values[6];
        for (std::size_t key = 0; key < 6; ++key) {
            const json& value = element[key];
            // False for 2.0 and 1e3 as well, since the JSON library stores those as floating
            // point, whatever their value.
            if (!value.is_number_integer()) return false;
            // The unsigned case is tested in its own type first. Read as a signed 64-bit number,
            // 18446744073709551615 would become -1 and pass the range test.
            if (value.is_number_unsigned() ? value.get<std::uint64_t>() > INT32_MAX
                                           : (value.get<std::int64_t>() < INT32_MIN ||
                                              value.get<std::int64_t>() > INT32_MAX)) {
                return false;
            }
            values[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
        }
        records[slot] = {values[0], values[1], values[2], values[3], values[4], values[5]};
    }
    std::int32_t coverage[kBoardCells];
    return fixtures::BrokenRecords(records, coverage).empty();
}

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : _random(seed) {}

    // Takes the board by value, so the caller's copy stays intact and can be mutated again. One
    // text in five is also edited as characters after the structural edits.
    std::string Mutate(json board) {
        const int edits = Draw(1, 3);
        for (int i = 0; i < edits; ++i) EditStructure(board);
        std::string out = board.dump();
        if (Draw(0, 4) == 0) EditText(out);
        return out;
    }

    std::string RandomText() {
        static constexpr const char* kTokens[] = {
            "[",   "]",     ",", "null", "0", "1",    "4", "-1",  "79",           "80",
            "1.5", "\"a\"", "{", "}",    ":", "true", " ", "1e3", "[0,0,0,0,0,0]"};
        std::string out;
        const int length = Draw(0, 300);
        // Decided once per text: half of them are raw bytes, the others a run of JSON fragments,
        // which get further into a parser before they fail.
        const bool bytes = Draw(0, 1) == 0;
        for (int i = 0; i < length; ++i) {
            if (bytes) {
                out.push_back(static_cast<char>(Draw(0, 255)));
            } else {
                out += kTokens[Draw(0, std::size(kTokens) - 1)];
            }
        }
        return out;
    }

    // Both ends are included, so an index into n elements is drawn from 0 to n - 1. The bounds are
    // narrowed to 32 bits and must fit.
    int Draw(std::int64_t low, std::int64_t high) {
        return _random.NumFromRange(static_cast<std::int32_t>(low),
                                    static_cast<std::int32_t>(high));
    }

private:
    json InterestingValue() {
        switch (Draw(0, 9)) {
            case 0:
                return nullptr;
            case 1:
                return 1.5;
            case 2:
                return 2.0;
            case 3:
                return "3";
            case 4:
                return true;
            case 5:
                return json::array();
            case 6: {
                // The two limits that still fit in 32 bits, the first value beyond each of them,
                // and one far outside.
                const std::int64_t extremes[] = {INT32_MAX, INT32_MIN, 2147483648LL, -2147483649LL,
                                                 1LL << 40};
                return extremes[Draw(0, 4)];
            }
            default:
                // Reaches just past both ends of the cell range 0 to 79, so it gives good and bad
                // positions alike.
                return Draw(-2, 81);
        }
    }

    json PlausibleRecord(int slot) {
        // The ranges go slightly beyond ordinary values, and the position is the slot itself or a
        // neighbour, so some of these records pass. Draws in a braced list run from left to right,
        // which keeps the sequence the same for a given seed.
        return {Draw(0, 5), Draw(0, 6), slot + Draw(-1, 1), Draw(-1, 5), Draw(-1, 3), Draw(-1, 1)};
    }

    void EditStructure(json& board) {
        if (!board.is_array() || board.empty()) return;
        // The size is read anew for each edit, because an earlier one may have removed or inserted
        // an element.
        const int slot = Draw(0, static_cast<int>(board.size()) - 1);
        json& element = board[slot];
        switch (Draw(0, 9)) {
            case 0:
            case 1:
                if (element.is_array() && !element.empty()) {
                    element[Draw(0, static_cast<int>(element.size()) - 1)] = InterestingValue();
                }
                break;
            case 2:
                element = PlausibleRecord(slot);
                break;
            case 3:
                element = nullptr;
                break;
            case 4:
                element = json::array({0, 0, 0, 0, 0, 0});
                break;
            case 5:
                // Leaves 79 elements and moves the later records one slot down, so their stored
                // positions no longer match their slots. A later insertion can bring the size back
                // to 80.
                board.erase(board.begin() + slot);
                break;
            case 6:
                board.insert(board.begin() + slot, PlausibleRecord(slot));
                break;
            case 7: {  // slide a block sideways, legal when it stays in free cells of its row
                if (!element.is_array() || element.size() != 6 || !element[0].is_number()) break;
                const int to = slot + Draw(-3, 3);
                if (to < 0 || to >= static_cast<int>(board.size())) break;
                // The copy has to be taken before the old slot is zeroed. Zeroing also has to come
                // before the write: when to equals slot, the block is then put back instead of
                // being wiped out.
                json moved = element;
                moved[2] = to;
                element = json::array({0, 0, 0, 0, 0, 0});
                board[to] = moved;
                break;
            }
            case 8:
                // Turns a record of six into one of seven, which the length check refuses.
                if (element.is_array()) element.push_back(Draw(0, 2));
                break;
            default:
                // Keeps the form intact and changes a single number to a small one, so the text
                // often fails only on the rules of the board, if at all.
                if (element.is_array() && element.size() == 6) element[Draw(0, 5)] = Draw(0, 5);
                break;
        }
    }

    void EditText(std::string& text) {
        if (text.empty()) return;
        const int at = Draw(0, static_cast<int>(text.size()) - 1);
        switch (Draw(0, 2)) {
            case 0:
                // Cuts the text off at a random place; at 0 nothing is left of it.
                text.resize(at);
                break;
            case 1:
                text[at] = static_cast<char>(Draw(32, 126));
                break;
            default:
                text.insert(at, RandomText().substr(0, 8));
                break;
        }
    }

    SeededRandom _random;
};

// Every text goes to a board already holding a game: a refused text must leave that game as it
// was, an accepted one must give a board that keeps every invariant.
TEST(BlocksTextFuzzTest, LoaderRefusesEveryIllegalBoardAndKeepsInvariantsOnTheRest) {
    Constant constant;
    FixedClock clock;
    Tools tools(7, clock);
    Blocks source(constant, tools);
    Blocks blocks(constant, tools);
    // Boards and mutations have separate generators, so the number of draws an edit takes does not
    // shift the boards that follow.
    SeededRandom boards(99);
    Mutator mutator(20260101);
    json sourceBoard;
    std::string before = blocks.GetBlocksDataText();
    int accepted = 0;
    int refused = 0;
    for (int round = 0; round < 20000; ++round) {
        // Round 0 meets this condition too, so sourceBoard is filled before the first mutation.
        // One board then serves 50 rounds, since building it anew each time is not needed for
        // variety.
        if (round % 50 == 0) {
            fixtures::RandomSettledBoard(source, boards, boards.NumFromRange(1, 9));
            sourceBoard = json::parse(source.GetBlocksDataText());
        }
        const std::string text =
            mutator.Draw(0, 9) == 0 ? mutator.RandomText() : mutator.Mutate(sourceBoard);
        const bool legal = IsLegalBoardText(text);
        std::string reason;
        const bool loaded = blocks.SetBlocksDataFromText(text, reason);
        ASSERT_EQ(loaded, legal) << "round " << round << " reason '" << reason << "'\n" << text;
        if (loaded) {
            ++accepted;
            ASSERT_EQ(fixtures::BrokenInvariant(blocks), "") << "round " << round << "\n" << text;
            // Moves on only after an accepted text, so a refusal is always compared with the last
            // board that was loaded.
            before = blocks.GetBlocksDataText();
        } else {
            ++refused;
            ASSERT_FALSE(reason.empty()) << "round " << round;
            ASSERT_EQ(blocks.GetBlocksDataText(), before) << "round " << round;
        }
    }
    // Both outcomes must be well exercised, or the mutations have drifted off target.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 2000);
}

// Writes the records out by value. The data holds shared pointers, and two readers create separate
// objects, so comparing the arrays directly would report a difference even for equal boards.
std::string DescribeRecords(const BlocksData& data) {
    std::string out;
    for (const BlockRecordPtr& record : data) {
        if (!record) {
            out += "-;";
            continue;
        }
        for (const std::int32_t value : {record->Length, record->Color, record->Pos,
                                         record->Special, record->Ice, record->Prop}) {
            out += std::to_string(value) + ",";
        }
        out += ";";
    }
    return out;
}

// The compact text is read by hand; it must come to the same board, or refuse with the same
// reason, as the JSON reader on every text the loader fuzz makes.
TEST(BlocksTextFuzzTest, HandReaderAgreesWithJsonReader) {
    Constant constant;
    FixedClock clock;
    Tools tools(7, clock);
    Blocks source(constant, tools);
    SeededRandom boards(99);
    // Both seeds repeat those of the loader test, which ties the two runs together; change them in
    // both places.
    Mutator mutator(20260101);
    json sourceBoard;
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        if (round % 50 == 0) {
            fixtures::RandomSettledBoard(source, boards, boards.NumFromRange(1, 9));
            sourceBoard = json::parse(source.GetBlocksDataText());
        }
        const std::string text =
            mutator.Draw(0, 9) == 0 ? mutator.RandomText() : mutator.Mutate(sourceBoard);
        BlocksData byHand{};
        BlocksData byJson{};
        std::string handReason;
        std::string jsonReason;
        const bool handRead = BlocksText::Read(text, byHand, handReason);
        const bool jsonRead = BlocksText::ReadJson(text, byJson, jsonReason);
        ASSERT_EQ(handRead, jsonRead) << "round " << round << "\n" << text;
        ASSERT_EQ(handReason, jsonReason) << "round " << round << "\n" << text;
        // Compared after a refusal as well, so the two readers must also leave the same records
        // behind when they give up.
        ASSERT_EQ(DescribeRecords(byHand), DescribeRecords(byJson)) << "round " << round;
        if (handRead) ++accepted;
    }
    // Keeps the agreement from resting on refused texts alone.
    EXPECT_GT(accepted, 1000);
}

TEST(BlocksTextFuzzTest, DeeplyNestedTextIsRefusedWithoutExhaustingTheStack) {
    Constant constant;
    FixedClock clock;
    Tools tools(7, clock);
    Blocks blocks(constant, tools);
    std::string reason;
    // 200000 levels would be far too many for a parser that calls itself for each bracket. The
    // first text is balanced and the second breaks off while every bracket is still open, so both
    // ways of ending are covered.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_FALSE(blocks.SetBlocksDataFromText(deep, reason));
    EXPECT_FALSE(blocks.SetBlocksDataFromText(std::string(200000, '['), reason));
}

}  // namespace
}  // namespace slidefall
