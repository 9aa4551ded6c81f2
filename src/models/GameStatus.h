#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace slidefall {

inline constexpr const char* kGameStatusKey = "GAME_STATUS";

// Statistics and bookkeeping of the game in progress: counters for the game-over summary, the
// state a game needs to resume after the app was closed (move count, generator counters, moves
// without a new row), and one-shot markers around the second chance and the props. Stored under
// "GAME_STATUS"; a fresh record is all zero and false except videoReward "null" (the text) and
// IsFirstGetBestScorePreGame.
struct GameStatus {
    std::int32_t SlideNumber = 0;
    std::int32_t RemoveNumber = 0;
    std::int32_t ComboNumber = 0;
    std::int32_t HighComboNumber = 0;
    std::int32_t GuideTime = 0;
    std::int32_t ContinueSlide = 0;
    std::int32_t ContinueRemove = 0;
    bool IsRestart = false;
    bool videoReady = false;
    bool videoShow = false;
    std::string videoReward = "null";
    bool continueShow = false;
    bool continueClk = false;
    bool continueShould = false;
    std::int32_t CurrentLevel = 0;
    std::int32_t RemoveFrozen = 0;
    float InningTime = 0.0f;
    std::int32_t clearTypeA = 0;
    std::int32_t clearTypeA2 = 0;
    std::int32_t clearTypeB = 0;
    std::int32_t clearTypeB2 = 0;
    std::int32_t clearTypeC = 0;
    bool DWAD_CLICK = false;
    bool DWAD_USE = false;
    std::int32_t DWAD_CLICK_SLIDENUMBER = 0;
    std::int32_t DWAD_USE_SLIDENUMBER = 0;
    std::int32_t DWAD_REMAINING_STEP = 0;
    bool b421_Clk = false;
    bool b421_Use = false;
    std::int32_t b421_Count = 0;
    std::int32_t b421_SlideNumber = 0;
    std::int32_t DieToLifeCount = 0;
    bool Combo2Tip = false;
    bool Combo4Tip = false;
    bool Combo7Tip = false;
    std::int32_t StepScore = 0;
    std::int32_t AllClearCount = 0;
    std::int32_t TotalBlockCount = 0;
    std::int32_t LastBronze = 0;
    std::int32_t LastGold = 0;
    std::int32_t SpecialBronze = 0;
    std::int32_t SpecialGold = 0;
    std::int32_t SpecialGoldDialog = 0;
    std::int32_t SpecialGoldVideo = 0;
    std::int32_t SpecialGoldVideoShow = 0;
    std::int32_t SpecialGoldInsShow = 0;
    std::int32_t ScoreWhenSpecialGoldClear = 0;
    std::int32_t StoneCountGenerate = 0;
    std::int32_t StoneCountClear = 0;
    std::int32_t RemoveShake = 0;
    std::int32_t ComboShake = 0;
    std::int32_t SpecialGoldShake = 0;
    std::int32_t SpecialBlueSelectShake = 0;
    std::int32_t SpecialBlueSplitShake = 0;
    bool IsFirstGetBestScorePreGame = true;

    bool operator==(const GameStatus&) const = default;
};

void to_json(nlohmann::json& json, const GameStatus& status);
void from_json(const nlohmann::json& json, GameStatus& status);
// As to_json, into a json that is null or holds a game status already: its members are rewritten
// in place, so a status saved at every move allocates only for its text field.
void RewriteJson(nlohmann::json& json, const GameStatus& status);

}  // namespace slidefall
