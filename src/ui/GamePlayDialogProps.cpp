// The props: their offers' "ad" buttons, their rewards through the reward facade, and the
// playback of their splits. The turn resolver decides what splits and when.
#include <cstdint>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "manager/ManagerAd.h"
#include "manager/ManagerDialog.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/Player.h"
#include "store/ManagerLocalData.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"
#include "ui/effects/EffectController.h"

namespace slidefall {

namespace {

// A result without a "success" entry counts as a failure. The lookup uses find because operator[]
// would have to insert the missing key, which a const map does not allow.
bool Succeeded(const std::map<std::string, bool>& result) {
    const auto success = result.find("success");
    return success != result.end() && success->second;
}

// The lifted block grows and moves out from the board's middle by 1.3, and back.
constexpr float kLiftScale = 1.3f;
// Both times are in seconds and leave out the waits, which LiftPropBlocks sets as delays before
// each part.
constexpr float kGrowTime = 0.1f;
constexpr float kShrinkTime = 0.15f;

}  // namespace

// Until this is called _rewardAds is null and both click handlers report a failed reward straight
// away. The pointer is not owned, so ads has to outlive its use here.
void GamePlayDialog::AttachRewardAds(ManagerAd& ads, RewardVideos& videos) {
    _rewardAds = &ads;
    ads.Bind(videos, *this, [this](std::int32_t playType, bool success) {
        const std::map<std::string, bool> result{{"success", success}};
        if (playType == ManagerAd::kB421) {
            B421Result(result);
        } else {
            // Any play type other than kB421 ends up here. The bool is wrapped in a map because
            // the result methods all take that form.
            B43221Result(result);
        }
    });
}

void GamePlayDialog::OnB421AdClk() {
    Player& player = _models.player;
    if (player.IsBlockMoving || !player.UserCanMove) return;
    Status().b421_Clk = true;
    // Input is locked before the advertisement starts, so a second click is turned away by the
    // check above.
    player.UserCanMove = false;
    ResetClearTipTime();
    _peers.effects.RemoveB421Eff();
    if (_rewardAds != nullptr) {
        _rewardAds->PlayRewardAd(ManagerAd::kB421);
    } else {
        // Without advertisements the failure still goes through B421Result, so the resolver gets
        // to start the turn that follows a refused reward.
        B421Result({{"success", false}});
    }
    player.SaveGameStatusData();
    _models.localData.SaveData();
}

void GamePlayDialog::OnB43221AdClk(std::int32_t startSlideNumber) {
    Player& player = _models.player;
    if (!player.UserCanMove) return;
    GameStatus& status = Status();
    status.DWAD_CLICK = true;
    // Stores the slides made since the caller's number: a start of 12 and a SlideNumber of 15 give
    // 3.
    status.DWAD_CLICK_SLIDENUMBER = status.SlideNumber - startSlideNumber;
    player.SaveGameStatusData();
    _models.localData.SaveData();
    player.UserCanMove = false;
    _peers.dialogs.DestroyDialog("B43221Dialog");
    if (_rewardAds != nullptr) {
        _rewardAds->PlayRewardAd(ManagerAd::kB43221);
    } else {
        B43221Result({{"success", false}});
    }
}

// Success or failure is only passed on: the resolver begins a turn either way, and its first beat
// is played at once, as in PlayerMoved.
void GamePlayDialog::B421Result(const std::map<std::string, bool>& result) {
    const std::int32_t root = _turns.BeginB421(Succeeded(result));
    PlayBeat(root, root + 1);
}

void GamePlayDialog::B43221Result(const std::map<std::string, bool>& result) {
    const std::int32_t root = _turns.BeginB43221(Succeeded(result));
    PlayBeat(root, root + 1);
}

void GamePlayDialog::B43221And1HangResult(const std::map<std::string, bool>& result) {
    const std::int32_t root = _turns.BeginB43221And1Hang(Succeeded(result));
    PlayBeat(root, root + 1);
}

void GamePlayDialog::SecondChanceResult(const std::map<std::string, bool>& result) {
    // When the resolver chooses to split long blocks instead, the same result goes to the other
    // reward and no second chance turn is begun.
    if (_turns.SecondChanceSplitsLongBlocks()) {
        B43221And1HangResult(result);
        return;
    }
    const std::int32_t root = _turns.BeginSecondChance(Succeeded(result));
    PlayBeat(root, root + 1);
}

void GamePlayDialog::ShowPropGranted() {
    ResetClearTipTime();
    _peers.effects.AddReadyBgIceEff(true);
}

// The effect layer is looked up by name among the children of the block group's parent. Null comes
// back if the group, its parent or the layer is absent, and LiftPropBlocks then leaves the views
// where they are.
Node* GamePlayDialog::EffGroup() const {
    Node* board = _scene.blockGroup != nullptr ? _scene.blockGroup->Parent() : nullptr;
    return board != nullptr ? board->FindChild("effGroup") : nullptr;
}

void GamePlayDialog::LiftPropBlocks(const TurnStep& step) {
    EffectController& effects = _peers.effects;
    effects.AddBlackMaskEff();
    Node* effGroup = EffGroup();
    TweenManager& tweens = GetScene().Tweens();
    std::int32_t n = 0;
    for (const std::int32_t slot : step.cells) {
        // Counted before the view is checked, so a cell without a view still uses up its number
        // and the later blocks keep their own waits.
        ++n;
        BlockItem* item = GetBlockItemByPosIndex(slot);
        if (item == nullptr) continue;
        Node& node = item->GetNode();
        // The effect layer lies exactly over the board, so the view keeps its place in it. The
        // lift runs in game time with the split it leads to: a reward that completes while its
        // advertisement still holds the game is seen once the game goes on.
        if (effGroup != nullptr) node.SetParent(effGroup);
        effects.AddHighLightEff(*item);
        const PropLiftWaits waits = step.count == 2 ? B421LiftWaits() : B43221LiftWaits(n);
        // Read after the change of parent, so it is the position within the layer the tweens move
        // in. Measured from the middle, a home of (100, -40) lifts to (130, -52), and a block at
        // (0, 0) only grows.
        const Vec2 home = node.Position();
        const auto grow = static_cast<float>(waits.grow);
        const auto shrink = static_cast<float>(waits.shrink);
        // Two sequences with equal delays run side by side, one for place and one for size. Each
        // waits grow, takes 0.1 seconds outward, waits shrink, then takes 0.15 seconds back.
        tweens.Sequence()
            .Append(tweens.Move(node, home * kLiftScale, kGrowTime).SetDelay(grow))
            .Append(tweens.Move(node, home, kShrinkTime).SetDelay(shrink))
            .SetTarget(node);
        tweens.Sequence()
            .Append(tweens.Scale(node, kLiftScale, kGrowTime).SetDelay(grow))
            .Append(tweens.Scale(node, 1.0f, kShrinkTime).SetDelay(shrink))
            .SetTarget(node);
    }
}

// Swaps the lifted block for its pieces. The mask is removed whether or not the view is found, and
// the pieces are created in both cases, after the old view has left its slot.
void GamePlayDialog::ShowPropBlockSplit(const TurnStep& step) {
    EffectController& effects = _peers.effects;
    if (BlockItem* item = GetBlockItemByPosIndex(step.from)) {
        effects.RemoveHighLightEff(*item);
        if (step.flag) effects.ShowShakeEff();
        effects.RemoveBlackMaskEff();
        effects.ShowClearBlockEff(*item, true, 0);  // the prop's split scores nothing
        RemoveBlockItemByIndex(step.from, true);
    } else {
        effects.RemoveBlackMaskEff();
    }
    for (const BlockRecordPtr& piece : step.blocks) CreateBlockItem(piece, false);
}

}  // namespace slidefall
