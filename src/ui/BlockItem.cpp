/*
 * Binds a pooled view to a block record and turns pointer events on it into a move of whole
 * columns. Attach must come before UpdateUi, which reads the screen, takes the record and keeps
 * pointers to highlight nodes that it does not own. In a drag, OnBeginDrag stores the start
 * position and the limits in _tmpEdgePos, OnDrag clamps the view and works out _deltaX, and
 * OnEndDrag snaps the view and reports the move to the screen. Player::IsBlockMoving is shared
 * between the views, so a second block cannot start a drag while one is held.
 */
#include "ui/BlockItem.h"

#include <algorithm>
#include <utility>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/SceneLayout.h"
#include "models/Tools.h"
#include "ui/GamePlayDialog.h"
#include "ui/effects/EffectController.h"

namespace slidefall {

namespace {

// The value of Special that makes a block immovable: it shakes when pressed and ignores the drag.
constexpr std::int32_t kSpecialStone = 4;
// The most overlays a view carries at once: special, ice, stone, grey, warning, hint, flashes.
constexpr std::size_t kOverlayRoom = 8;

// Does nothing for a null node or for one without an Image, so callers may pass optional
// highlights.
void ShowImage(Node* node, std::string_view sprite) {
    if (node == nullptr) return;
    if (auto* image = node->GetComponent<Image>()) image->SetSprite(sprite);
}

}  // namespace

// Takes the touch manager as an argument because the view may not be attached to a screen yet.
void BlockItem::Prepare(TouchManager* touch) {
    Node& node = GetNode();
    if (touch != nullptr) Touchable::GetTouchable(node, *touch).objectID = this;
    node.ReserveChildren(node.ChildCount() + kOverlayRoom);
}

// Needs an attached screen and a non-null data. The highlight nodes may be null; they are checked
// at each use.
void BlockItem::UpdateUi(const BlockRecordPtr& data, Node* bgLightEff, Node* bgTip,
                         Node* lightTip) {
    Node& node = GetNode();
    if (TouchManager* touch = _screen->TouchInput()) {
        // The view itself, not its record: a pointer is held without an allocation, and the view
        // always leads to the record it shows now.
        Touchable::GetTouchable(node, *touch).objectID = this;
        // One finger drags one block: a second finger would otherwise steer the held block.
        touch->multiTouchEnabled = false;
    }
    // The record is shared, not copied. Clearing _tmpEdgePos below ends any drag left from the
    // block shown before.
    _data = data;
    _blockBgLightEff = bgLightEff;
    _blockBgTip = bgTip;
    _blockLightTip = lightTip;
    _tmpEdgePos.reset();

    // The clamps keep the table indexes in range: colour 3 and length 2 read [2][1], while colour
    // 9 would read row 4.
    const std::int32_t color = std::clamp(data->Color, 1, 5);
    const std::int32_t length = std::clamp(data->Length, 1, kMaxBlockLength);
    // A view into this object's own table, so blockSpriteFrames must not change while the view is
    // bound.
    _tmpSprite = blockSpriteFrames[static_cast<std::size_t>(color - 1)]
                                  [static_cast<std::size_t>(length - 1)];
    const Constant& constant = _screen->Models().constant;
    const Vec2 size{static_cast<float>(data->Length * constant.BlockWidth),
                    static_cast<float>(constant.BlockHeight)};
    node.SetSize(size);
    // The picture covers the whole view.
    if (Node* picture = node.FindChild("img")) {
        ShowImage(picture, _tmpSprite);
        picture->SetSize(size);
    }
}

// Afterwards the getters give their defaults, such as position -1 and length 0. The screen and
// highlight pointers stay.
void BlockItem::Unbind() {
    _data.reset();
    _tmpSprite = {};
    _tmpEdgePos.reset();
    _deltaX = 0;
}

bool BlockItem::IsIce() const {
    return _screen->Models().blocks.IsIce(GetPosIndex());
}
bool BlockItem::HaveIce() const {
    return _screen->Models().blocks.HaveIce(GetPosIndex());
}
bool BlockItem::IsStone() const {
    return GetSpecial() == kSpecialStone;
}

// Gives the x of a column's left edge: column 0 lies at BlockGroupEdgeLeft, column 3 three block
// widths further right.
float BlockItem::ColumnX(std::int32_t column) const {
    const Constant& constant = _screen->Models().constant;
    return static_cast<float>(constant.BlockGroupEdgeLeft + constant.BlockWidth * column);
}

void BlockItem::ResetClearTipTime() {
    _screen->ResetClearTipTime();
}

void BlockItem::OnPointerDown() {
    if (!_screen->Models().player.UserCanMove) return;
    if (IsStone()) {
        _screen->Peers().effects.ShowBlockShakeEff(*this);
        return;
    }
    // The highlight copies the block's picture, size and place, and as last sibling it comes after
    // the other blocks.
    if (_screen->Models().constant.Layout.pressedBlockHighlight && !IsDragging() &&
        _blockLightTip != nullptr) {
        const Constant& constant = _screen->Models().constant;
        ShowImage(_blockLightTip, _tmpSprite);
        _blockLightTip->SetSize(static_cast<float>(GetLength() * constant.BlockWidth),
                                static_cast<float>(constant.BlockHeight));
        _blockLightTip->SetPosition(GetNode().Position());
        _blockLightTip->SetActive(true);
        _blockLightTip->SetAsLastSibling();
    }
}

void BlockItem::OnBeginDrag(Vec2 touchPosition) {
    ResetClearTipTime();
    Node& node = GetNode();
    // Puts the view exactly on its column first, since _originalPos is read from it below and the
    // final snap counts from there.
    node.SetX(ColumnX(Blocks::GetLieByPos(GetPosIndex())));
    Player& player = _screen->Models().player;
    if (!player.UserCanMove) return;
    if (IsStone()) {
        _screen->Peers().effects.ShowBlockShakeEff(*this);
        return;
    }
    // Another block is already held, and its drag must keep the flag.
    if (player.IsBlockMoving) return;
    player.IsBlockMoving = true;
    _startPos = touchPosition;
    _originalPos = node.Position();
    const EdgeIndex edge = _screen->Models().blocks.GetEdgeIndex(*_data);
    // The limits are stored as x positions, so OnDrag can clamp without asking the board again.
    _tmpEdgePos = std::array<float, 2>{ColumnX(edge.Left), ColumnX(edge.Right)};
    _deltaX = 0;
    // Comes last because it reads _originalPos and _deltaX.
    ShowBlockBgLightEff();
}

// dragDelta is the whole offset since the drag began, not since the last event: it is added to
// _originalPos each time.
void BlockItem::OnDrag(Vec2 dragDelta) {
    if (IsStone()) return;
    ResetClearTipTime();
    const Player& player = _screen->Models().player;
    // The flag may belong to another block's drag; _tmpEdgePos tells whether this view is the one
    // held.
    if (!player.UserCanMove || !player.IsBlockMoving || !_tmpEdgePos) return;
    const auto [left, right] = *_tmpEdgePos;
    float x = _originalPos.x + dragDelta.x;
    if (x <= left) x = left;
    if (x >= right) x = right;
    _dstPos = {x, _originalPos.y};
    GetNode().SetPosition(_dstPos);
    // Counts columns from the clamped x, so the move cannot pass the limits. With a width of 100
    // and a shift of 260, ChinaRound gets 2.6.
    _deltaX = Tools::ChinaRound((x - _originalPos.x) /
                                static_cast<float>(_screen->Models().constant.BlockWidth));
    ShowBlockBgLightEff();
}

void BlockItem::OnEndDrag() {
    if (IsStone()) return;
    ResetClearTipTime();
    Player& player = _screen->Models().player;
    if (!player.UserCanMove || !player.IsBlockMoving) return;
    player.IsBlockMoving = false;
    HideBlockBgLightEff();
    // In the guide just the scripted move counts. A step from column 2 to column 4 needs _deltaX
    // to be 2; otherwise it becomes 0 and the block returns to its start.
    if (player.IsInGuide()) {
        const auto step = player.GetGuideStepData(player.GetGuideStep());
        const bool scripted =
            step && GetPosIndex() == step->first &&
            _deltaX == Blocks::GetLieByPos(step->second) - Blocks::GetLieByPos(step->first);
        if (scripted) {
            player.CompleteGuide();
            _screen->Peers().effects.RemoveGuideStepEff(false);
        } else {
            _deltaX = 0;
        }
    }
    if (!_tmpEdgePos) return;
    // Cleared before the move is reported, so IsDragging is already false while the screen handles
    // it.
    _tmpEdgePos.reset();
    const Constant& constant = _screen->Models().constant;
    GetNode().SetPosition(_originalPos.x + static_cast<float>(_deltaX * constant.BlockWidth),
                          _originalPos.y);
    // A block dropped on its own column is no move. The report comes last, so nothing here relies
    // on the view's state after the screen has acted.
    if (_deltaX != 0) {
        _screen->PlayerMoved(MoveData{_deltaX, 0, GetPosIndex()});
    }
}

// Covers a tap that never became a drag, where OnEndDrag would not hide the highlight.
void BlockItem::OnPointerUp() {
    if (_screen->Models().constant.Layout.pressedBlockHighlight) HideBlockBgLightEff();
}

// The first call of a drag places and shows the ghost and the light; later calls find them active
// and just shift the light, by whole columns, while the block itself follows the finger.
void BlockItem::ShowBlockBgLightEff() {
    const Constant& constant = _screen->Models().constant;
    const auto width = static_cast<float>(GetLength() * constant.BlockWidth);
    const auto height = static_cast<float>(constant.BlockHeight);
    const bool ghostShown = _blockBgTip != nullptr && _blockBgTip->ActiveSelf();
    const bool lightShown = _blockBgLightEff != nullptr && _blockBgLightEff->ActiveSelf();
    if (!ghostShown && !lightShown) {
        if (_blockBgTip != nullptr) {
            // _originalPos is the block's corner, so half the size is added: a 200 by 100 block
            // puts the ghost 100 right and 50 up.
            _blockBgTip->SetPosition(_originalPos.x + width / 2.0f, _originalPos.y + height / 2.0f);
            ShowImage(_blockBgTip, _tmpSprite);
            _blockBgTip->SetSize(width, height);
            _blockBgTip->SetActive(true);
        }
        if (_blockBgLightEff != nullptr) {
            _blockBgLightEff->SetSize(width, 10.0f * height);
            _blockBgLightEff->SetX(_originalPos.x);
            _blockBgLightEff->SetActive(true);
        }
    }
    if (_blockBgLightEff != nullptr) {
        _blockBgLightEff->SetX(_originalPos.x + static_cast<float>(_deltaX * constant.BlockWidth));
    }
    if (constant.Layout.pressedBlockHighlight && _blockLightTip != nullptr) {
        _blockLightTip->SetPosition(GetNode().Position());
        _blockLightTip->SetAsLastSibling();
    }
}

// Switching the nodes off also makes the next ShowBlockBgLightEff place them afresh.
void BlockItem::HideBlockBgLightEff() {
    if (_blockBgTip != nullptr) _blockBgTip->SetActive(false);
    if (_blockBgLightEff != nullptr) _blockBgLightEff->SetActive(false);
    if (_screen->Models().constant.Layout.pressedBlockHighlight && _blockLightTip != nullptr) {
        _blockLightTip->SetActive(false);
    }
}

void BlockItem::TweenLocalY(float y, float duration) {
    GetScene().Tweens().MoveY(GetNode(), y, duration).SetEase(Ease::OutSine);
}

void BlockItem::FadeOut(float duration, std::function<void()> done) {
    GetScene().Tweens().Fade(GetNode(), 0.0f, duration).OnComplete(std::move(done));
}

void BlockItem::StopTweens() {
    GetScene().Tweens().KillTarget(GetNode());
}

void BlockItem::FinishOverlayTweens() {
    Node& node = GetNode();
    TweenManager& tweens = GetScene().Tweens();
    // From the last child: a finished overlay may leave the view as it ends.
    for (std::size_t i = node.ChildCount(); i-- > 0;) {
        // The count is read again because finishing one overlay may remove several children,
        // leaving i past the end.
        if (i < node.ChildCount()) tweens.KillTarget(*node.Child(i), true);
    }
}

void BlockItem::SetShown(bool shown) {
    GetNode().SetActive(shown);
}

}  // namespace slidefall
