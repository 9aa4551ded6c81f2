#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "models/Count.h"

namespace slidefall {

inline constexpr const char* kGameStatusKey = "GAME_STATUS";

// Statistics and bookkeeping of the game in progress: counters for the game-over summary, the
// state a game needs to resume after the app was closed (move count, generator counters, moves
// without a new row), and one-shot markers around the second chance and the props. Stored under
// "GAME_STATUS"; a fresh record is all zero and false except videoReward "null" (the text) and
// IsFirstGetBestScorePreGame. The counters that only grow (or count down) saturate at the 32-bit
// limits.
struct GameStatus {
    Count SlideNumber = 0;
    Count RemoveNumber = 0;
    Count ComboNumber = 0;
    std::int32_t HighComboNumber = 0;
    Count GuideTime = 0;
    Count ContinueSlide = 0;
    Count ContinueRemove = 0;
    bool IsRestart = false;
    bool videoReady = false;
    bool videoShow = false;
    std::string videoReward = "null";
    bool continueShow = false;
    bool continueClk = false;
    bool continueShould = false;
    std::int32_t CurrentLevel = 0;
    Count RemoveFrozen = 0;
    float InningTime = 0.0f;
    Count clearTypeA = 0;
    Count clearTypeA2 = 0;
    Count clearTypeB = 0;
    Count clearTypeB2 = 0;
    Count clearTypeC = 0;
    bool DWAD_CLICK = false;
    bool DWAD_USE = false;
    std::int32_t DWAD_CLICK_SLIDENUMBER = 0;
    std::int32_t DWAD_USE_SLIDENUMBER = 0;
    Count DWAD_REMAINING_STEP = 0;
    bool b421_Clk = false;
    bool b421_Use = false;
    Count b421_Count = 0;
    std::int32_t b421_SlideNumber = 0;
    Count DieToLifeCount = 0;
    bool Combo2Tip = false;
    bool Combo4Tip = false;
    bool Combo7Tip = false;
    std::int32_t StepScore = 0;
    Count AllClearCount = 0;
    Count TotalBlockCount = 0;
    std::int32_t LastBronze = 0;
    std::int32_t LastGold = 0;
    Count SpecialBronze = 0;
    Count SpecialGold = 0;
    std::int32_t SpecialGoldDialog = 0;
    std::int32_t SpecialGoldVideo = 0;
    std::int32_t SpecialGoldVideoShow = 0;
    std::int32_t SpecialGoldInsShow = 0;
    std::int32_t ScoreWhenSpecialGoldClear = 0;
    Count StoneCountGenerate = 0;
    Count StoneCountClear = 0;
    Count RemoveShake = 0;
    Count ComboShake = 0;
    Count SpecialGoldShake = 0;
    Count SpecialBlueSelectShake = 0;
    Count SpecialBlueSplitShake = 0;
    bool IsFirstGetBestScorePreGame = true;

    bool operator==(const GameStatus&) const = default;
};

void to_json(nlohmann::json& json, const GameStatus& status);
void from_json(const nlohmann::json& json, GameStatus& status);
// As to_json, into a json that is null or holds a game status already: its members are rewritten
// in place, so a status saved at every move allocates only for its text field.
void RewriteJson(nlohmann::json& json, const GameStatus& status);

}  // namespace slidefall
