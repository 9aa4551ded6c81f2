#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace slidefall {

class Achievement;
class AdRequests;
class Constant;
class ManagerAudio;
class ManagerDialog;
class ManagerLocalData;
class Player;
class TouchManager;
class ZuvoGlobal;

// The outcome of a rewarded advertisement, as the game screen reads it: "success" → true.
using AdResultTable = std::map<std::string, bool>;

// What the dialogs read and call: the profile, the store, audio, the registry, advertising and the
// game screen's operations. One per game, made by the app; every dialog template points at it.
struct DialogContext {
    Constant& constant;
    Player& player;
    ManagerLocalData& localData;
    ManagerAudio& audio;
    ManagerDialog& dialogs;
    AdRequests& ads;
    // Null where nothing is touched (tests, headless screenshots).
    TouchManager* touchManager = nullptr;

    // The game screen.
    std::function<void()> clearBlocksData;
    std::function<void(bool isRestart)> restartGame;
    std::function<void()> showGameOverEff;
    std::function<void(const AdResultTable& result)> secondChanceResult;
    std::function<void()> showSettingsDialog;
    // Opens the privacy-policy page (the address is checked there); null opens nothing.
    std::function<void()> openPrivacyPolicy;

    // The percent tables of the achievement board (layout "2"); null shows no board.
    Achievement* achievement = nullptr;
    // The channel the settings' policy buttons belong to; null: every channel (NONE).
    ZuvoGlobal* zuvo = nullptr;
    // The long blocks' banner that appeared at that slide asks for its reward.
    std::function<void(std::int32_t startSlideNumber)> b43221AdClk{};
};

}  // namespace slidefall
