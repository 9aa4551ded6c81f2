/*
 * Turns finger events into a drag of one block. Touch down picks the block and keeps it in
 * _currentBlockItem; move and up then act on that pointer and do nothing while it is null. The
 * handlers are connected in Start and removed in OnDestroy.
 */
#include "ui/InputModel.h"

#include <any>

#include "input/TouchFinger.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"
#include "models/Player.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"

namespace slidefall {

InputModel::InputModel(TouchManager& touchManager, GamePlayDialog& screen, const Player& player)
    : _touchManager(touchManager), _screen(screen), _player(player) {}

void InputModel::Start() {
    // The lambdas capture this, so the returned ids are kept for removing them before the
    // component dies.
    _downHandler = _touchManager.OnTouchDown.Add([this](TouchFinger& f) { OnTouchDown(f); });
    _moveHandler = _touchManager.OnTouchMove.Add([this](TouchFinger& f) { OnTouchMove(f); });
    _upHandler = _touchManager.OnTouchUp.Add([this](TouchFinger& f) { OnTouchUp(f); });
    _subscribed = true;
}

void InputModel::OnDestroy() {
    // A component destroyed before its Start has no handlers to remove.
    if (!_subscribed) return;
    _touchManager.OnTouchDown.Remove(_downHandler);
    _touchManager.OnTouchMove.Remove(_moveHandler);
    _touchManager.OnTouchUp.Remove(_upHandler);
    _subscribed = false;
}

void InputModel::OnTouchDown(TouchFinger& touchFinger) {
    // These conditions are tested at touch down alone; a drag already begun goes on without them.
    if (!_player.UserCanMove || _player.IsBlockMoving || touchFinger.touchable == nullptr) return;
    // The pointer form of any_cast yields null, rather than throwing, when objectID holds another
    // type.
    BlockItem* const* view = std::any_cast<BlockItem*>(&touchFinger.touchable->objectID);
    if (view == nullptr || *view == nullptr || !(*view)->GetData()) return;
    // Stored before the null test, so a failed lookup also clears the previous block and later
    // moves are ignored.
    _currentBlockItem = _screen.GetBlockItemByPosIndex((*view)->GetPosIndex());
    if (_currentBlockItem == nullptr) return;
    _currentBlockItem->OnPointerDown();
    _currentBlockItem->OnBeginDrag(touchFinger.touchPosition());
}

void InputModel::OnTouchMove(TouchFinger& touchFinger) {
    if (touchFinger.touchable == nullptr || _currentBlockItem == nullptr) return;
    _currentBlockItem->OnDrag(touchFinger.startDragDelta());
}

void InputModel::OnTouchUp(TouchFinger& touchFinger) {
    if (touchFinger.touchable == nullptr || _currentBlockItem == nullptr) return;
    _currentBlockItem->OnEndDrag();
    _currentBlockItem->OnPointerUp();
}

}  // namespace slidefall
