#pragma once

// The one-time tip box over a block: a frame round the block, an arrow and the text, turned so
// they stay on the board. A tap on its mask closes it, and it closes by itself after a while so
// it never stays over the board.

#include <string_view>

#include "engine/Component.h"

namespace slidefall {

class Node;
struct BlockView;

class IceTip final : public ComponentOf<IceTip> {
public:
    // Frames the view and orients the arrow and the text.
    void UpdateTip(const BlockView& blockItem);
    void UpdateText(std::string_view text);
    void OnMaskClk();

    Node* iceFrame = nullptr;
    Node* arrow = nullptr;
    Node* tip = nullptr;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace slidefall
