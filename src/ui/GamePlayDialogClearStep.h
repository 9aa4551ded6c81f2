#pragma once

// What one clear step of the game screen found and decided, kept until its delayed actions have
// run. Steps are kept by the screen and taken again for later steps, their lists keeping their
// room.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "models/BlockRecord.h"
#include "ui/GamePlayDialog.h"
#include "ui/effects/EffectController.h"

namespace slidefall {

struct GamePlayDialog::ClearStep {
    // One bronze block of the step: its cell and the cuts it made.
    struct BronzeSplit {
        std::int32_t pos = 0;
        std::vector<EffectController::BronzeCut> cuts;
    };

    // Gives every list room for a whole board, so a step never grows during play.
    ClearStep();
    // Empties every list and mark, keeping the lists' room.
    void Reset();

    // The owners still to use the step: the call that took it and each delayed action scheduled
    // for it. The step is free for another when none is left.
    std::int32_t holds = 0;

    std::string previousBlocks;
    bool specialGoldSuccess = false;

    std::vector<DropData> downList;
    bool canClear = false;
    std::vector<std::int32_t> clearHang;
    std::vector<BlockRecordPtr> clearSpecialBlocks;

    // Cells cleared by rainbow blocks, then the special views met in the chain.
    std::vector<std::int32_t> edgeList;
    // Cells split by bronze blocks and the blocks made by the splits.
    std::vector<std::int32_t> bronzeList;
    std::vector<BlockRecordPtr> newBlocks;
    // The step's bronze blocks are the first bronzeSplitCount; the rest keep their lists' room.
    std::vector<BronzeSplit> bronzeSplits;
    std::size_t bronzeSplitCount = 0;
    // The pieces of the latest split, before they join newBlocks.
    std::vector<BlockRecordPtr> splitPieces;
    // The views made for split blocks that stay hidden until the split has played.
    std::vector<std::pair<BlockItem*, BlockRecordPtr>> hiddenViews;

    BlockItem* goldItem = nullptr;
    bool goldFound = false;
    std::vector<std::int32_t> goldColorList;
    bool b421Split = false;
    std::vector<std::int32_t> b421ClearBlocks;
    std::vector<BlockRecordPtr> b421NewBlocks;
    std::vector<std::vector<std::int32_t>> b421EdgeToNew;
    // The bronze block, if any, that came from a gold one in this step (none: -1).
    std::int32_t goldToBronze = -1;
};

}  // namespace slidefall
