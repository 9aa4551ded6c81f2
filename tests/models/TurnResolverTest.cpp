// The rules of a turn on the rules core alone: what each step holds and when each beat falls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BoardFixtures.h"
#include "RulesWorld.h"
#include "TestRandom.h"
#include "models/GameStatus.h"
#include "models/TurnResolver.h"

namespace slidefall {
namespace {

using fixtures::Piece;

// Expected times are built from whole frames at 60 a second.
constexpr double kFrame = 1.0 / 60.0;

// Holds a rules world and a resolver working on it, with a game already started. Members are
// initialised in the order they are declared, so random must stay before world, and world before
// saves and resolver, which take references to its parts.
class TurnResolverTest : public ::testing::Test {
protected:
    TurnResolverTest() { resolver.ResolveGameStart(true, false); }

    // A board of the given pieces, shown as it stands.
    void Board(const std::vector<Piece>& pieces) {
        // The pieces are written straight into the blocks, behind the resolver's back, so
        // BoardReplaced has to follow before a move is resolved.
        fixtures::Build(world.blocks, pieces);
        resolver.BoardReplaced();
    }

    // The steps of a kind, in order, with the time of their beat.
    std::vector<std::pair<const TurnStep*, double>> Steps(const Turn& turn, TurnStepKind kind) {
        // The pointers lead into the turn's own steps, so the result must not be used after that
        // turn is gone or replaced.
        std::vector<std::pair<const TurnStep*, double>> found;
        for (std::int32_t b = 0; b < turn.BeatCount(); ++b) {
            const TurnBeat& beat = turn.Beat(b);
            // The steps of a turn lie in one list and a beat covers a run of them, so steps of the
            // same beat share its time.
            for (std::int32_t i = beat.firstStep; i < beat.firstStep + beat.stepCount; ++i) {
                if (turn.Step(i).kind == kind) found.emplace_back(&turn.Step(i), beat.at);
            }
        }
        return found;
    }

    GameStatus& Status() { return world.constant.GameStatusData; }

    testing::TestRandom random;
    RulesWorld world{random};
    StoreTurnSaves saves{world.blocks, world.player, world.localData};
    NoTurnScreen screen;
    TurnResolver resolver{world.constant,  world.tools, world.blocks, world.player,
                          world.localData, saves,       screen};
};

// Frames the screen's scheduler takes for a wait: the first frame past it.
double Frames(double seconds) {
    // The small subtraction keeps a wait of whole frames from being rounded up by floating-point
    // error: 0.25 s stays 15 frames, while 0.17 s is 10.2 frames and becomes 11.
    return std::ceil((seconds - 1e-7) / kFrame) * kFrame;
}

TEST_F(TurnResolverTest, OneClearedRowIsScoredFromItsRecordsAfterTheDropAndTheClearWait) {
    // Row 0 lacks its last cell; the single block in row 1 slides over it and falls in.
    Board({{4, 0}, {3, 4}, {1, 14}, {2, 8}});
    const std::int32_t unit = resolver.UnitBlockScore();
    // Widths 4 and 3 fill cells 0 to 6 of the eight-column row and leave cell 7 open. The single
    // block goes from 14 to 15, right above the gap, and drops into it.
    const Turn& turn = resolver.ResolveMove({1, 0, 14});

    const auto slid = Steps(turn, TurnStepKind::BlockSlid);
    ASSERT_EQ(slid.size(), 1u);
    EXPECT_EQ(slid[0].first->from, 14);
    EXPECT_EQ(slid[0].first->to, 15);
    const auto cleared = Steps(turn, TurnStepKind::RowsCleared);
    ASSERT_EQ(cleared.size(), 1u);
    const TurnStep& rows = *cleared[0].first;
    ASSERT_EQ(rows.rowCount, 1u);
    EXPECT_EQ(rows.rows[0].row, 0);
    EXPECT_EQ(rows.rows[0].blocks.size(), 3u);
    // The three blocks are 4, 3 and 1 cells wide, so the score counts the 8 cells and not the
    // blocks.
    EXPECT_EQ(rows.rows[0].score, 8 * unit);
    EXPECT_EQ(rows.rows[0].multiplier, 1);
    // The two waits are rounded separately: 11 frames for the drop and 15 for the clear put the
    // beat at frame 26, about 0.433 s.
    EXPECT_NEAR(cleared[0].second, Frames(0.16 + 0.01) + Frames(0.25), 1e-9);

    const TurnStep* scored = turn.Find(TurnStepKind::ClearScored);
    ASSERT_NE(scored, nullptr);
    EXPECT_EQ(scored->added, 8 * unit);
    EXPECT_EQ(world.player.GetCurScore(), 8 * unit);
    const auto shown = Steps(turn, TurnStepKind::ScoreShown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].second, cleared[0].second + Frames(0.5), 1e-9);
    EXPECT_EQ(Status().RemoveNumber, 1);
    EXPECT_EQ(Status().clearTypeA, 1);
    EXPECT_NE(turn.Find(TurnStepKind::MoveFinished), nullptr);
    EXPECT_TRUE(world.player.UserCanMove);
}

TEST_F(TurnResolverTest, ASecondRowInTheStepCountsDoubleAndAFrozenBlockStaysAndDoublesTheStep) {
    // The slid block falls into row 0 and the frozen block resting on it completes row 1.
    Board({{4, 0}, {3, 4}, {4, 8, SpecialCommon, IceFrozen}, {2, 12}, {1, 14}, {2, 22}});
    const std::int32_t unit = resolver.UnitBlockScore();
    // Once the slid block has left cell 14, the pair at 22 can fall to 14 and 15, which fills row
    // 1 in the same step as row 0.
    const Turn& turn = resolver.ResolveMove({1, 0, 14});

    const TurnStep* rows = turn.Find(TurnStepKind::RowsCleared);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->rowCount, 2u);
    EXPECT_EQ(rows->rows[1].multiplier, 2);
    EXPECT_EQ(rows->iceCracked, std::vector<std::int32_t>{8});
    const TurnStep* scored = turn.Find(TurnStepKind::ClearScored);
    ASSERT_NE(scored, nullptr);
    EXPECT_EQ(scored->score, 8 * unit + 2 * 8 * unit);
    EXPECT_EQ(scored->multiplier, 2);
    // Row 0 gives 8 units and row 1 gives 16 with its multiplier of 2. The step's own multiplier,
    // from the frozen block, then doubles the 24 to 48.
    EXPECT_EQ(scored->added, 2 * (8 * unit + 2 * 8 * unit));
    EXPECT_EQ(Status().RemoveFrozen, 1);
    // The frozen block outlives the clearing of its row and changes from IceFrozen to IceBroken.
    EXPECT_EQ(world.blocks.GetBlockDataByIndex(8)->Ice, IceBroken);
}

// One setup of the second chance and whether the overflowing turn is expected to offer it.
struct OverflowCase {
    const char* name;
    bool secondChanceEnabled;
    // The score the offer asks for: 0 lets it through, while 100 is out of reach in a turn that
    // clears nothing.
    std::int32_t secondChanceScore;
    bool offered;
};

class TurnResolverOverflowTest : public TurnResolverTest,
                                 public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(TurnResolverOverflowTest, ABoardRisenPastTheTopEndsTheTurnWithOrWithoutTheOffer) {
    world.constant.SecondChanceEnabled = GetParam().secondChanceEnabled;
    world.constant.SecondChanceScore = GetParam().secondChanceScore;
    // Nine rows of blocks that clear nothing: the row the move brings fills the top row.
    std::vector<Piece> pieces;
    // Blocks three wide leave five of the eight columns empty, so no row can fill up and clear.
    for (std::int32_t row = 0; row < 9; ++row) pieces.push_back({3, row * kBoardColumns});
    Board(pieces);
    const Turn& turn = resolver.ResolveMove({1, 0, 0});

    const TurnStep* overflow = turn.Find(TurnStepKind::Overflow);
    ASSERT_NE(overflow, nullptr);
    // The Overflow step appears in all three cases; its flag alone tells an offer from a plain end
    // of the game, and videoReady has to agree with it.
    EXPECT_EQ(overflow->flag, GetParam().offered);
    EXPECT_EQ(Status().videoReady, GetParam().offered);
    // Overflow takes the place of MoveFinished, so the player stays locked out of moving even
    // while the offer stands.
    EXPECT_EQ(turn.Find(TurnStepKind::MoveFinished), nullptr);
    EXPECT_FALSE(world.player.UserCanMove);
    EXPECT_TRUE(world.localData.HaveData("BLOCKS_DATA"));
}

// The case name becomes the end of the test's name, so it must be unique here and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Offers, TurnResolverOverflowTest,
                         ::testing::Values(OverflowCase{"Offered", true, 0, true},
                                           OverflowCase{"SwitchedOff", false, 0, false},
                                           OverflowCase{"ScoreTooLow", true, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnResolverTest, AGrantedSecondChanceClearsItsRowsAfterTheBandAndSettlesTheRest) {
    std::vector<Piece> pieces;
    for (std::int32_t row = 0; row < 10; ++row) pieces.push_back({3, row * kBoardColumns});
    Board(pieces);
    const Turn& turn = resolver.ResolveSecondChance(true);

    const auto cleared = Steps(turn, TurnStepKind::SecondChanceRows);
    ASSERT_EQ(cleared.size(), 1u);
    // These are the first cells of rows 3 to 6. Rows 0 to 2 stay below the gap, and the block that
    // stood at 56 in row 7 comes down to 24.
    EXPECT_EQ(cleared[0].first->cells, (std::vector<std::int32_t>{24, 32, 40, 48}));
    // Here the two waits are added first and rounded once, unlike the drop and clear waits of a
    // move.
    EXPECT_NEAR(cleared[0].second, Frames(0.5 + world.constant.SecondChanceClearEffTime), 1e-9);
    EXPECT_TRUE(world.player.IsSecondChanceUsed());
    EXPECT_EQ(Status().videoReward, "success");
    // The rows above fell into the gap before the move was over.
    EXPECT_TRUE(world.blocks.HaveBlock(24));
    EXPECT_NE(turn.Find(TurnStepKind::MoveFinished), nullptr);
}

// Declining gives the same Overflow step as a turn without an offer, with its flag false, and
// records the answer in videoReward.
TEST_F(TurnResolverTest, ADeclinedSecondChanceEndsTheGame) {
    const Turn& turn = resolver.ResolveSecondChance(false);
    const TurnStep* overflow = turn.Find(TurnStepKind::Overflow);
    ASSERT_NE(overflow, nullptr);
    EXPECT_FALSE(overflow->flag);
    EXPECT_EQ(Status().videoReward, "fail");
}

}  // namespace
}  // namespace slidefall
