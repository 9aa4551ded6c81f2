#pragma once

// The one-time tip box over a block: a frame round the block, an arrow and the text, turned so
// they stay on the board, over a mask on the whole screen. A tap on the mask closes it; the board
// under the mask takes no finger meanwhile, the closing tap included.

#include <cstdint>
#include <string_view>

#include "engine/Component.h"

namespace slidefall {

class Node;
class TouchManager;
struct BlockView;

class IceTip final : public ComponentOf<IceTip> {
public:
    // Frames the view and orients the arrow and the text.
    void UpdateTip(const BlockView& blockItem);
    void UpdateText(std::string_view text);
    void OnMaskClk();
    // Closes on the next tap: the mask covers the whole screen, so every tap lands on it.
    void ListenForTaps(TouchManager& touchManager);

    Node* mask = nullptr;
    Node* iceFrame = nullptr;
    Node* arrow = nullptr;
    Node* tip = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    TouchManager* _touchManager = nullptr;
    std::uint64_t _tapHandler = 0;
};

}  // namespace slidefall
