// Pop-ups and banners: combo, score, level-up, new best and the level-clear flourish.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/Tools.h"
#include "ui/GameScreenPeers.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/SceneEffectController.h"

namespace slidefall {

namespace {

// Each score digit's picture is as wide as its glyph (a "1" is narrow), and the row lays them out
// by those widths: with every digit in a box of one width, "72" read as "7 2".
constexpr std::array<float, 10> kScoreDigitWidths{68.0f, 42.0f, 65.0f, 68.0f, 70.0f,
                                                  68.0f, 67.0f, 68.0f, 67.0f, 67.0f};
// Width of the multiply sign, which BuildScorePopup takes from slot 10 of the score glyphs.
constexpr float kSignWidth = 59.0f;
// Width of the plus sign, slot 10 of the block-score glyphs. The two glyph sets hold different
// signs in the same slot, hence two widths.
constexpr float kPlusWidth = 68.0f;
constexpr float kDigitHeight = 110.0f;
// Between neighbours in the row: their dark outlines overlap a little, so the glyphs sit as
// close as the letters of one word.
constexpr float kDigitSpacing = -6.0f;
// Added around the finished row to size the pop-up's text node: a row 280 wide gives 380 by 240,
// the height being 110 + 130.
constexpr float kSideMargin = 100.0f;
constexpr float kHeightMargin = 130.0f;
// The gaps either side of the multiply sign.
constexpr Vec2 kSpacerSize{24.0f, 100.0f};
// A block's own score: its glyphs at this scale, on a badge this much wider and this tall.
constexpr float kBlockScoreScale = 0.6f;
constexpr float kBadgeMargin = 48.0f;
constexpr float kBadgeHeight = 78.0f;
// Seconds before a block's score gives its digits and its pop-up back to their pools.
constexpr double kBlockScoreTime = 0.9;
// The width of a level-up digit, for centring the burst banner's number.
constexpr float kLevelDigitWidth = 110.0f;
// Sounds for combos below ten. LayOutCombo asks for an index from 0 to 3, so the list and that
// range must change together.
constexpr const char* kPraise[] = {"effectGreat", "effectAmazing", "effectExcellent", "effectGood"};

// Accepts a missing node, so a pop-up lacking the child is still laid out.
void Show(Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}

}  // namespace

// Lays the shown children of row out from its left edge, each by its width, spacing apart.
void LayOutRow(Node& row, float spacing) {
    // The left edge lies pivot times width to the left of the row's own origin. With a centred
    // pivot, "72" makes a row of 68 + 65 - 6 = 127 starting at -63.5; centred digits then land at
    // -29.5 and 31.
    float x = -row.Pivot().x * row.Size().x;
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        Node& child = *row.Child(i);
        // A hidden or destroyed child takes no room, so its neighbours close up without a gap.
        if (child.IsDestroyed() || !child.ActiveSelf()) continue;
        // The absolute value keeps a mirrored child's width positive; a negative one would move x
        // backwards over the row.
        const float width = child.Size().x * std::fabs(child.Scale().x);
        child.SetPosition(x + child.Pivot().x * width, 0.0f);
        x += width + spacing;
    }
}

// The width of a row of pictures of these widths, spacing apart.
float RowWidth(float summedWidths, std::size_t count) {
    // A row of n pictures has n - 1 gaps. The empty row is handled apart because count is
    // unsigned, and 0 - 1 would wrap to a huge number.
    return count == 0 ? 0.0f : summedWidths + kDigitSpacing * static_cast<float>(count - 1);
}

// Starts the pool loading at once, then waits half a second and, if need be, until both the pool
// and the effect layer are there. The cue and the vibration do not wait for either.
void SceneEffectController::ShowComboEff(std::int32_t comboNum) {
    LoadResAsync_comboEffPool();
    Cue(CharacterCue::Combo);
    const Constant& c = _world.constant;
    // The first clear of a run does not vibrate; the second and later ones do.
    if (c.VibratorSwitch && comboNum > 1)
        _world.tools.DoVibrator(c.VibratorTime, c.VibratorAmplitude);
    // The pop-up has two digit pictures, so a combo of 120 is shown as 99.
    const std::int32_t shown = std::clamp(comboNum, 0, 99);
    After(0.5, [this, shown] {
        WhenReady(
            [this] { return _comboEffPool->HaveObjectBase() && _anchors.effGroup != nullptr; },
            [this, shown] {
                Node& effect = _comboEffPool->Get();
                effect.SetParent(_anchors.effGroup);
                effect.SetScale(1.0f);
                effect.SetPosition(5.0f, 100.0f);
                if (auto* player = effect.GetComponent<AnimationPlayer>())
                    player->Play("comboEff1");
                LayOutCombo(effect, shown);
                // effect refers to the pool's node, not to a local object, so the delayed call
                // still reaches it after this function has returned.
                After(1.5, [this, &effect] { PutBack(*_comboEffPool, effect); });
            });
    });
}

// Pop-ups are reused, so both branches set the second digit's visibility and the background's
// place and size again. Otherwise a combo of 4 could inherit the wide layout of an earlier 12.
void SceneEffectController::LayOutCombo(Node& effect, std::int32_t comboNum) {
    Node* num1 = effect.Find("text/num1");
    Node* num2 = effect.Find("text/num2");
    Node* bg = effect.Find("text/bg");
    // Two digits: 37 puts frame 3 in num1 and frame 7 in num2. Below ten, num1 alone carries the
    // number.
    if (comboNum > 9) {
        PlaySound("effectPerfect");
        Show(num2, true);
        SetSprite(num1, comboEffFrame3[static_cast<std::size_t>(comboNum / 10)]);
        SetSprite(num2, comboEffFrame3[static_cast<std::size_t>(comboNum % 10)]);
        if (bg != nullptr) {
            // The background is 60 wider than for a single digit and moves 25 to the right, to the
            // side where the second digit appears.
            bg->SetPosition(25.0f, 0.0f);
            bg->SetSize(640.0f, 200.0f);
        }
    } else {
        PlaySound(kPraise[_world.tools.GetCosmeticNumFromRange(0, 3)]);
        Show(num2, false);
        SetSprite(num1, comboEffFrame3[static_cast<std::size_t>(comboNum)]);
        if (bg != nullptr) {
            bg->SetPosition(0.0f, 0.0f);
            bg->SetSize(580.0f, 200.0f);
        }
    }
}

// Waits 0.3 seconds and then for the pop-up pool. The digit pool is not part of that wait;
// BuildScorePopup checks it separately.
void SceneEffectController::ShowScoreEff(std::int32_t score, std::int32_t iceBlockNum) {
    LoadResAsync_scoreEffPool();
    After(0.3, [this, score, iceBlockNum] {
        WhenReady(
            [this] { return _scoreEffPool->HaveObjectBase() && _anchors.effGroup != nullptr; },
            [this, score, iceBlockNum] {
                Node& effect = _scoreEffPool->Get();
                BuildScorePopup(effect, score, iceBlockNum);
                if (auto* player = effect.GetComponent<AnimationPlayer>())
                    player->Play("scoreEff1");
                After(1.5, [this, &effect] {
                    // Its digits serve the next pop-up, which may be another instance.
                    if (Node* numGroup = effect.Find("text/numGroup")) PutBackDigits(*numGroup);
                    PutBack(*_scoreEffPool, effect);
                });
            });
    });
}

// Takes one glyph from the digit pool into the row. Calls must be made in reading order, since
// LayOutRow goes by child order, and the glyph stays at the origin until LayOutRow places it. The
// size is the template's, so callers set the real width afterwards.
Node& SceneEffectController::AddDigit(Node& numGroup, const Node& digitTemplate,
                                      std::string_view sprite) {
    // Digits come back from earlier pop-ups, so each starts again from the template: a spacer's
    // size and clear tint must not stay on a digit.
    Node& digit = _scoreDigitPool->Get();
    digit.SetParent(&numGroup);
    digit.SetName(digitTemplate.Name());
    digit.SetScale(1.0f);
    digit.SetPosition(0.0f, 0.0f);
    digit.SetSize(digitTemplate.Size());
    if (auto* image = digit.GetComponent<Image>()) {
        const auto* original = digitTemplate.GetComponent<Image>();
        image->SetTint(original != nullptr ? original->Tint() : Color{});
        image->SetSprite(sprite);
    }
    return digit;
}

// Relies on Put taking each digit out of numGroup: the loop looks at the first child until none is
// left.
void SceneEffectController::PutBackDigits(Node& numGroup) {
    if (!_scoreDigitPool) return;
    while (numGroup.ChildCount() > 0) _scoreDigitPool->Put(*numGroup.Child(0));
}

// Builds the row "score × multiplier". For a score of 72 with 2 frozen blocks the pieces are 7, 2,
// gap, sign, gap, 4, so the widths sum to 68 + 65 + 24 + 59 + 24 + 70 = 310. Five overlaps of 6
// leave a row of 280.
void SceneEffectController::BuildScorePopup(Node& effect, std::int32_t score,
                                            std::int32_t iceBlockNum) {
    effect.SetParent(_anchors.effGroup);
    effect.SetScale(0.8f);
    effect.SetPosition(0.0f, 0.0f);
    Node* text = effect.FindChild("text");
    Node* num = text != nullptr ? text->FindChild("num") : nullptr;
    Node* numGroup = text != nullptr ? text->FindChild("numGroup") : nullptr;
    if (num == nullptr || numGroup == nullptr || !_scoreDigitPool ||
        !_scoreDigitPool->HaveObjectBase())
        return;
    PutBackDigits(*numGroup);  // a row still there from a showing cut short

    const Node& digitTemplate = *_scoreDigit;
    // A negative score is raised to 0 before the cast, which would otherwise turn it into an
    // enormous unsigned number.
    float widths =
        AddNumber(*numGroup, static_cast<std::uint64_t>(std::max(score, 0)), scoreEffSpriteFrames);
    // With no frozen blocks the multiplier would be 1, so the sign and its gaps are left out
    // altogether.
    if (iceBlockNum > 0) {
        const auto spacer = [&] {
            // A gap is a pooled digit made fully transparent and resized, so LayOutRow and the
            // child count treat it like any glyph.
            Node& gap = AddDigit(*numGroup, digitTemplate, "");
            gap.SetSize(kSpacerSize);
            if (auto* image = gap.GetComponent<Image>()) image->SetTint({1.0f, 1.0f, 1.0f, 0.0f});
            widths += kSpacerSize.x;
        };
        spacer();
        AddDigit(*numGroup, digitTemplate, scoreEffSpriteFrames[10])
            .SetSize(kSignWidth, kDigitHeight);
        widths += kSignWidth;
        spacer();
        // Doubled per frozen block broken; kept within 64 bits however many there were.
        widths += AddNumber(*numGroup, std::uint64_t{1} << std::min(iceBlockNum, 62),
                            scoreEffSpriteFrames);
    }
    // The row was emptied above, so the child count is the number of pieces added here, gaps and
    // sign included.
    const float row = RowWidth(widths, numGroup->ChildCount());
    text->SetSize(kSideMargin + row, kDigitHeight + kHeightMargin);
    numGroup->SetSize(row, kDigitHeight + kHeightMargin);
    num->SetActive(false);
    // Comes after the resizing, because LayOutRow finds the left edge from the group's current
    // size.
    LayOutRow(*numGroup, kDigitSpacing);
}

// Appends value digit by digit and returns the sum of the glyph widths without spacing; the caller
// adds its own pieces and passes the total to RowWidth.
float SceneEffectController::AddNumber(Node& numGroup, std::uint64_t value,
                                       const std::array<std::string, 11>& glyphs) {
    // The largest 64-bit number has 20 digits, so 24 characters are enough. to_chars writes no
    // terminator, which is why the loop runs to end.
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    float widths = 0.0f;
    for (const char* at = digits; error == std::errc() && at < end; ++at) {
        // Slots 0 to 9 hold the digits in order, so the character's distance from '0' picks both
        // glyph and width.
        const auto d = static_cast<std::size_t>(*at - '0');
        AddDigit(numGroup, *_scoreDigit, glyphs[d]).SetSize(kScoreDigitWidths[d], kDigitHeight);
        widths += kScoreDigitWidths[d];
    }
    return widths;
}

// Unlike ShowScoreEff this does not wait for loading: if a pool or the layer is not ready at this
// moment, the block simply gets no pop-up.
void SceneEffectController::ShowBlockScoreEff(const BlockView& item, std::int32_t score) {
    PrepareBlockScoreEff();
    if (!_blockScoreEffPool || !_blockScoreEffPool->HaveObjectBase() || !_scoreDigitPool ||
        !_scoreDigitPool->HaveObjectBase() || _anchors.effGroup == nullptr)
        return;
    Node& effect = _blockScoreEffPool->Get();
    Node* numGroup = effect.Find("text/numGroup");
    // The node is already out of the pool here, so it has to go back before leaving.
    if (numGroup == nullptr) {
        PutBack(*_blockScoreEffPool, effect);
        return;
    }
    effect.SetParent(_anchors.effGroup);
    effect.SetScale(1.0f);
    effect.SetPosition(item.Position() + item.PictureCentre());
    PutBackDigits(*numGroup);
    AddDigit(*numGroup, *_scoreDigit, _blockScoreFrames[10]).SetSize(kPlusWidth, kDigitHeight);
    // The score is cast without a lower bound; ShowClearBlockEff calls this only for scores above
    // zero. A score of 30 gives 68 + 68 + 68 = 204, and a row of 192 after two overlaps.
    const float widths =
        kPlusWidth + AddNumber(*numGroup, static_cast<std::uint64_t>(score), _blockScoreFrames);
    const float row = RowWidth(widths, numGroup->ChildCount());
    // Only the group is scaled, so its size and the digits stay in unscaled units. The badge sits
    // outside the group and needs the scaled width: 192 * 0.6 + 48 = 163.2.
    numGroup->SetScale(kBlockScoreScale);
    numGroup->SetSize(row, kDigitHeight);
    LayOutRow(*numGroup, kDigitSpacing);
    if (Node* badge = effect.Find("text/bg"))
        badge->SetSize(row * kBlockScoreScale + kBadgeMargin, kBadgeHeight);
    if (auto* player = effect.GetComponent<AnimationPlayer>()) player->Play("blockScore");
    After(kBlockScoreTime, [this, &effect] {
        // Digits leave first, so the pop-up returns to its pool empty and they can serve any other
        // pop-up.
        if (Node* digits = effect.Find("text/numGroup")) PutBackDigits(*digits);
        PutBack(*_blockScoreEffPool, effect);
    });
}

// Creates the single level-up banner, hidden, the first time its template and the effect layer
// both exist. Later calls return early, and ShowLevelUpEff calls it each time, so a failed attempt
// is tried again.
void SceneEffectController::PrepareLevelUpEff() {
    const bool burst = _world.constant.Layout.levelUpBanner == LevelUpBanner::Burst;
    Node* objBase = burst ? _templates.levelUpEff1 : _materPool->LevelUpEff;
    if (_levelUpEff != nullptr || objBase == nullptr || _anchors.effGroup == nullptr) return;
    for (int d = 0; d < 10; ++d)
        levelUpEffNumFrames[d] = "Images3/Eff/LevelUp/" + std::to_string(d);
    // Remembered with the instance, because the digit placing in ShowLevelUpEff must match the
    // banner that was really created.
    _levelUpDigitsCentred = burst;
    _levelUpEff = &GetScene().Instantiate(*objBase, _anchors.effGroup);
    _levelUpEff->SetScale(1.0f);
    _levelUpEff->SetPosition(0.0f, 450.0f);
    _levelUpEff->SetActive(false);
}

void SceneEffectController::ShowLevelUpEff(std::int32_t level) {
    if (_anchors.effGroup == nullptr) return;
    const Constant& c = _world.constant;
    PrepareLevelUpEff();
    if (_levelUpEff == nullptr) return;
    const std::int32_t shown = std::clamp(level, 0, 99);
    // For levels below ten, eff/num holds the only digit and eff/num1 is hidden.
    Node* tens = _levelUpEff->Find("eff/num");
    Node* units = _levelUpEff->Find("eff/num1");
    if (shown > 9) {
        Show(units, true);
        SetSprite(tens, levelUpEffNumFrames[static_cast<std::size_t>(shown / 10)]);
        SetSprite(units, levelUpEffNumFrames[static_cast<std::size_t>(shown % 10)]);
    } else {
        Show(units, false);
        SetSprite(tens, levelUpEffNumFrames[static_cast<std::size_t>(shown)]);
    }
    // Done on each showing, as the same banner serves one and two digits. Level 12 puts its digits
    // at -55 and 55, level 7 puts its only one at 0.
    if (_levelUpDigitsCentred && tens != nullptr && units != nullptr) {
        tens->SetX(shown > 9 ? -kLevelDigitWidth / 2.0f : 0.0f);
        units->SetX(kLevelDigitWidth / 2.0f);
    }
    _levelUpEff->SetActive(true);
    if (auto* player = _levelUpEff->GetComponent<AnimationPlayer>()) player->Play("levelUp");
    After(0.4, [this] { PlaySound("newBest"); });
    After(2.9, [this] { _levelUpEff->SetActive(false); });
    if (c.LevelUpOtherEffSwitch) {
        ShowBoardFrameEff();
        // The backdrop goes by the board's current level less one, not by the level passed in.
        if (_screen.backdrop != nullptr)
            _screen.backdrop->UpdateEffByLevel(_world.blocks.CurLevel - 1);
    }
}

// The cue is given even when the banner cannot be shown. The banner is created once and then
// reused.
void SceneEffectController::ShowNewBestEff() {
    Cue(CharacterCue::NewBest);
    if (_anchors.effGroup == nullptr) return;
    if (_newBestEff == nullptr) {
        if (_templates.newBestEff == nullptr) return;
        _newBestEff = &GetScene().Instantiate(*_templates.newBestEff, _anchors.effGroup);
        _newBestEff->SetScale(1.0f);
        _newBestEff->SetPosition(0.0f, 350.0f);
        _newBestEff->SetActive(false);
        if (auto* player = _newBestEff->GetComponent<AnimationPlayer>()) {
            // Added only at creation. Adding it on each showing would pile up listeners on the one
            // reused player.
            player->AddCompleteListener(
                [this](const std::string&) { _newBestEff->SetActive(false); });
        }
    }
    _newBestEff->SetActive(true);
    if (auto* player = _newBestEff->GetComponent<AnimationPlayer>())
        player->SetAnimation(0, "new_best_score", false);
    After(0.4, [this] { PlaySound("newBest"); });
}

void SceneEffectController::ShowClearToLevelEff(std::int32_t /*hangNum*/) {
    After(0.6, [this] {
        Node* flourish = _anchors.clearToLevelEffEnd;
        // The flourish's active state doubles as an "already playing" mark: a second call while it
        // is up is ignored, so it neither restarts nor gets a second hiding timer.
        if (flourish == nullptr || flourish->ActiveSelf()) return;
        flourish->SetActive(true);
        if (auto* player = flourish->GetComponent<AnimationPlayer>())
            player->SetAnimation(0, "3", false);
        After(1.0, [flourish] { flourish->SetActive(false); });
    });
}

}  // namespace slidefall
