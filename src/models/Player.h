#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/Clock.h"
#include "models/GuideData.h"
#include "models/LoginData.h"

namespace slidefall {

class Constant;
class ManagerLocalData;

// The player profile: scores, the new-best and second-chance flags, login days, tutorial
// progress, the one-time tips, and the two input flags the game controller and the block views
// share. Every change is written through ManagerLocalData at once; nothing is flushed here.
class Player {
public:
    // A tutorial step: the leftmost cell of the block to drag, and the cell whose column it must
    // reach and whose row it comes to rest in.
    using GuideStep = std::pair<std::int32_t, std::int32_t>;

    Player(ManagerLocalData& localData, const Constant& constant, const Clock& clock);

    // A block view is being dragged right now.
    bool IsBlockMoving = false;
    // The board accepts a new drag.
    bool UserCanMove = false;

    // Loads the profile; called once at scene set-up, after Constant::InitData.
    void InitData();

    // Scores are 32-bit in the store. The setters take 64-bit values so a caller can pass a sum
    // (GetCurScore() + points) without wrapping; anything beyond the 32-bit range saturates.
    static std::int32_t SaturateScore(std::int64_t score);
    void SetCurScore(std::int64_t score);
    std::int32_t GetCurScore() const { return _curScore; }
    // Stores score only when it beats the best score.
    void SetBestScore(std::int64_t score);
    std::int32_t GetBestScore() const { return _bestScore; }

    bool IsNewBestStatus() const { return _newBestStatus == "yes"; }
    void NewBestStatus();
    void ResetNewBestStatus();

    std::int32_t GetTotalRound() const { return _totalRound; }

    bool IsSecondChanceUsed() const { return _secondChanceUsed == "yes"; }
    void UseSecondChance();
    // Called when a new game starts; the flag is never cleared once set, so this changes nothing.
    void ResetSecondChanceUsed() {}

    // Advances the login-day record at a new game and when the app returns from the background.
    void AddLoginDay();
    std::int32_t GetLoginDay();

    bool IsInGuide();
    std::int32_t GetGuideStep();
    void CompleteGuide();
    // Ends the tutorial once every step of the step table is done; nothing before the table was
    // first asked for.
    void GuideEnd();
    void AddGuideStepNextHangIndex() { ++_guideDataNextHangIndex; }
    std::int32_t GetGuideNextHangIndex() const { return _guideDataNextHangIndex; }
    // Index of the first scripted tutorial row after `step` completed steps; 100 past the script.
    static std::int32_t GetGuideStepHangStartIndex(std::int32_t step);
    // The scripted drag of `step`, none past the table or when the tutorial variant has no table.
    std::optional<GuideStep> GetGuideStepData(std::int32_t step);

    // Writes Constant::GameStatusData under "GAME_STATUS" (not flushed).
    void SaveGameStatusData();

    bool ShouldShowIceTip() const { return _iceTipData != 1; }
    void SetAlreadyShowIceTip();
    bool ShouldShowStoneTip() const { return _stoneTipData != 1; }
    void SetAlreadyStoneTip();

    // Stars (1 to the number of thresholds) for a final score; 0 below the lowest threshold.
    std::int32_t ScoreToStar(std::int64_t score) const;

    // Loaded from the store and kept for a later use; nothing in the game changes them.
    std::int32_t GetTotalScore() const { return _totalScore; }
    std::int32_t GetGold() const { return _gold; }
    const std::optional<std::map<std::string, std::int32_t>>& GetPropsData() const {
        return _propsData;
    }
    float GetAdRevenue() const { return _afAdRevenue; }

private:
    void CheckGuideData();
    void CheckLoginData();
    // The current time as local-clock milliseconds since the epoch, the form the login record
    // keeps.
    std::int64_t CurrentTimeMs() const;
    // Whether a login-record time falls on today's local calendar date.
    bool IsToday(std::int64_t timeMs) const;

    ManagerLocalData& localData_;
    const Constant& constant_;
    const Clock& clock_;

    std::int32_t _curScore = 0;
    std::int32_t _bestScore = 0;
    std::string _newBestStatus = "no";
    std::int32_t _totalRound = 0;
    std::int32_t _totalScore = 0;
    std::string _secondChanceUsed = "no";
    std::int32_t _gold = 0;
    std::optional<std::map<std::string, std::int32_t>> _propsData;
    std::optional<LoginData> _loginData;
    std::optional<GuideData> _guideData;
    std::int32_t _guideDataNextHangIndex = 0;
    std::optional<std::vector<GuideStep>> _guideStepData;
    std::int32_t _iceTipData = 0;
    std::int32_t _stoneTipData = 0;
    float _afAdRevenue = 0.0f;
    // The game status as last saved: saved at every move, its members are rewritten in place.
    nlohmann::json _gameStatusJson;
};

}  // namespace slidefall
