#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"

namespace slidefall {

class BlockItem;
class GamePlayDialog;
class Player;
class TouchFinger;
class TouchManager;

// Routes the touch manager's finger events to the block view under the finger: down becomes press
// and begin-drag, move becomes drag, up becomes end-drag and release. The touch loop itself runs
// at the frame loop's touch stage, before the components' updates.
class InputModel final : public Component {
public:
    InputModel(TouchManager& touchManager, GamePlayDialog& screen, const Player& player);
    std::unique_ptr<Component> Clone() const override { return nullptr; }

    void OnTouchDown(TouchFinger& touchFinger);
    void OnTouchMove(TouchFinger& touchFinger);
    void OnTouchUp(TouchFinger& touchFinger);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    TouchManager& _touchManager;
    GamePlayDialog& _screen;
    const Player& _player;
    BlockItem* _currentBlockItem = nullptr;
    bool _subscribed = false;
    std::uint64_t _downHandler = 0;
    std::uint64_t _moveHandler = 0;
    std::uint64_t _upHandler = 0;
};

}  // namespace slidefall
