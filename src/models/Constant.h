#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "models/AFData.h"
#include "models/GameStatus.h"
#include "models/SceneLayout.h"

namespace slidefall {

class ManagerLocalData;

// The game's tunables, switches, timings and layout sizes: one instance per game world, created by
// the app and handed to whoever reads it. Fields are public on purpose; readers take them directly.
// Times are in seconds.
class Constant {
public:
    // The screen size in pixels seeds ScreenWidth and ScreenHeight until scene set-up recomputes
    // them in canvas units.
    explicit Constant(float screenWidthPixels = 1080.0f, float screenHeightPixels = 1920.0f);

    // Loads the stored records: AFData from "AF" and GameStatusData from "GAME_STATUS", each a
    // fresh record when absent or unreadable. The scene references join here with the game screen.
    void InitData(ManagerLocalData& localData);

    // Sets the cell size (sizeHeight 0 means square cells) and the board edges; WRatio and HRatio
    // compare the new size with the previous one so effects drawn for 120-unit cells can scale.
    void UpdateBlockSize(std::int32_t sizeWidth, std::int32_t sizeHeight);

    // Layout and screen.
    float DragDelta = 1.0f;
    float ScreenWidth;
    float ScreenHeight;
    std::int32_t BlockWidth = 120;
    std::int32_t BlockHeight = 120;
    float WRatio = 1.0f;
    float HRatio = 1.0f;
    std::int32_t BlockGroupEdgeLeft = BlockWidth * -8 / 2;
    std::int32_t BlockGroupEdgeBottom = BlockHeight * -10 / 2;
    bool IsDeviceSoHeight = false;

    // Row generation and special blocks.
    // Band i is (low, high): a draw in low..high gives i + 1 empty cells. Filled by scene set-up.
    std::array<std::pair<std::int32_t, std::int32_t>, 3> EmptyBlockRate{};
    bool SpecialRainbowSwitch = false;
    std::int32_t BlockSpecialRate = 20;
    std::int32_t BlockSpecialHangCountMin = 5;
    std::int32_t BlockSpecialHangCountMax = 8;
    bool SpecialBronzeSwitch = true;
    std::string SpecialBronzeRandom = "50,100,50";
    bool SpecialGoldSwitch = true;
    std::string SpecialGoldRandom = "100,150,200";
    std::string SpecialGoldEffWeight = "1:0:0";
    std::int32_t SpecialGoldEffNoNewBlocksTime = 10;
    bool SpecialGoldCountDownSwitch = false;
    std::int32_t SpecialGoldCountDownNum = 15;
    std::string PreviousBlocks;
    bool StoneSwitch = false;
    std::int32_t StoneScoreTimes = 4;
    std::int32_t StoneScoreGenerate = 6000;
    std::int32_t StoneGenerateHang = 10;
    std::int32_t StoneMaxCount = 2;
    bool IceBlockSwitch = true;
    std::int32_t DifficultyLevel = 6;

    // Props and second chance.
    bool B421Switch = false;
    std::int32_t B421NotAddBlockStep = 2;
    bool B43221Switch = false;
    std::int32_t B43221NotAddBlockStep = 2;
    std::int32_t B43221RemoveSlideNumber = 3;
    std::string B43221BlockPro = "2:1";
    bool SecondChanceEnabled = true;
    std::int32_t SecondChanceScore = 0;
    std::int32_t SecondChanceHangStart = 3;
    std::int32_t SecondChanceHangNum = 4;
    float SecondChanceClearEffTime = 0.7f;
    std::string RewardVideoType;
    bool PropSwitch = false;

    // Animation and timing.
    float UpAnimTime = 0.2f;
    float DownAnimTime = 0.16f;
    float BlockRemoveTime = 0.3f;
    float SpecialClearTime = 0.7f;
    float SpecialGoldClearTime = 0.3f;
    float SpecialGoldClearIntervalTime = 0.1f;
    float SpecialEdgeClearTime = 0.5f;
    float ClearWaitTime = 0.25f;
    float IceTime = 0.2f;
    float ScoreUpdateDelayTime = 0.5f;
    float ScoreEffDelayTime = 0.6f;
    float ClearEffDelayTime = 0.12f;
    float ClearTipTimeMax = 7.0f;
    float GuideOneBlockTime = 0.75f;
    float GuideEdgeWaitTime = 0.1f;
    float DownEndWaitTime = 0.02f;
    float UpEndWaitTime = 0.03f;

    // Presentation variants and texts.
    // The layout of the scene version, chosen at set-up: every difference between the versions.
    SceneLayout Layout = SceneLayoutOf("3");
    // The version's name, for the move's waits until they read the layout.
    std::string SceneVersion = "3";
    std::string LevelProgressVersion = "1";
    std::string GuideVersion;
    bool LevelToStageSwitch = false;
    std::string LevelText = "Level ";
    std::string LevelUpText = "LEVEL UP ";
    bool LevelUpOtherEffSwitch = false;
    bool AchievementSwitch = false;
    bool VibratorSwitch = false;
    std::int32_t VibratorTime = 300;
    std::int32_t VibratorAmplitude = 200;
    std::string ScoreToStar = "0,4000,12000";

    // Player pacing and analytics.
    std::int32_t AF_PLAY_DAY = 2;
    // Thresholds kept for milestones of the same kind (rounds played, a round's score); no
    // milestone reads them yet.
    std::int32_t AF_PLAY_ROUND = 8;
    std::int32_t AF_ROUND_OVER_SCORE = 10000;
    slidefall::AFData AFData;
    // The current game's statistics; replaced by a fresh record when a new game starts.
    GameStatus GameStatusData;
};

}  // namespace slidefall
