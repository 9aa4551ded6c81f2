// A game resumed from a store whose counters sit at the 32-bit limit plays on.

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "GameScreenFixture.h"

namespace slidefall {
namespace {

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

TEST_F(GameScreenTest, CountersStoredAtThe32BitLimitSaturateAsTheGamePlaysOn) {
    // The player's store of the reproduction: a game in progress with LastBronze at the limit.
    std::ifstream file("tests/data/repro/store_gamestatus_lastbronze_max.json");
    const nlohmann::json saved = nlohmann::json::parse(file);
    for (const auto& [key, value] : saved.items()) {
        if (value.is_string()) store.SetString(key, value.get<std::string>());
        if (value.is_number_integer()) store.SetInt(key, value.get<std::int32_t>());
    }
    nlohmann::json status = nlohmann::json::parse(saved.at("GAME_STATUS").get<std::string>());
    ASSERT_EQ(status.at("LastBronze"), kMaxInt);
    for (const char* counter : {"LastGold", "TotalBlockCount", "RemoveNumber", "ComboNumber"}) {
        status[counter] = kMaxInt;
    }
    // Two moves below the limit, so the moves played reach it and then stay there.
    status["SlideNumber"] = kMaxInt - 2;
    store.SetString(kGameStatusKey, status.dump());

    Boot();
    for (int moves = 0; moves < 5; ++moves) {
        const std::optional<MoveData> move = PickMove(Board(), true);
        ASSERT_TRUE(move.has_value());
        DragAt(move->PosIndex, static_cast<float>(move->Columns));
        ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
    }
    EXPECT_EQ(Status().SlideNumber, kMaxInt);
    EXPECT_EQ(Status().RemoveNumber, kMaxInt);
    EXPECT_EQ(Status().ComboNumber, kMaxInt);
    EXPECT_EQ(Status().TotalBlockCount, kMaxInt);
    EXPECT_GE(Status().LastBronze, 0);
    EXPECT_GE(Status().LastGold, 0);
}

}  // namespace
}  // namespace slidefall
