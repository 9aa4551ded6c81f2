#pragma once

// The tutorial hand overlay: a mask over the occupied rows, the hand that slides the scripted
// block from its cell to its target column and back, and the outline where the block will rest.

#include <cstdint>
#include <utility>

#include "engine/Component.h"

namespace slidefall {

class Blocks;
class Constant;
class Node;

class GuideEff final : public ComponentOf<GuideEff> {
public:
    // The board the hand reads; set once by the effect controller after making the overlay.
    void Bind(const Constant& constant, const Blocks& blocks) {
        _constant = &constant;
        _blocks = &blocks;
    }
    // Places and animates the hand for one step: [from cell, to cell].
    void UpdateGuidePos(const std::pair<std::int32_t, std::int32_t>& guideData);

    Node* guideMask = nullptr;
    Node* hand = nullptr;
    Node* dstTip = nullptr;

protected:
    void Awake() override;

private:
    const Constant* _constant = nullptr;
    const Blocks* _blocks = nullptr;
};

}  // namespace slidefall
