#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/BlockRecord.h"
#include "models/BlocksTip.h"
#include "models/BoardGrid.h"
#include "models/Constant.h"
#include "models/Tools.h"

namespace slidefall {

class ManagerLocalData;

// A point in the board's own plane.
struct LocalPos {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const LocalPos&, const LocalPos&) = default;
};

// The one game board: 80 slots of shared block records, the occupancy map derived from them, the
// queries the screens ask and the rule operations the game screen sequences. Operations report
// what they did and never animate. Cell queries and slot writes outside 0..79 answer "covered, no
// block" and write nothing (see BoardGrid).
class Blocks : public BoardGrid<BlockRecordPtr> {
public:
    using Key = BlockKey;
    using Color = BlockColor;
    // Whether the game screen's waiting rows hold at least count blocks of a special type. The
    // screen provides it; without one there are no waiting rows.
    using ReadyGroupQuery = std::function<bool(std::int32_t specialType, std::int32_t count)>;

    // Store key of the saved board.
    static constexpr std::string_view kBlocksDataKey = "BLOCKS_DATA";

    // Both must outlive the board.
    Blocks(Constant& constant, Tools& tools);
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;

    void SetReadyGroupQuery(ReadyGroupQuery query) { _readyGroupQuery = std::move(query); }

    // Puts a fresh zero record into every slot and rebuilds the map. The level and the counters
    // of the row generator run on across games.
    void ResetData();

    // The record when a block starts at index, otherwise null.
    BlockRecordPtr GetBlockDataByIndex(std::int32_t index) const;
    // The live slots, not a copy. Every slot holds a record; store through SetBlockDataByIndex,
    // which turns a null into an empty record.
    BlocksData& GetBlocksData() { return _blocksData; }
    const BlocksData& GetBlocksData() const { return _blocksData; }
    // Replaces every slot (a missing record becomes an empty one) and rebuilds the map.
    void SetBlocksData(const BlocksData& data);

    // The board as saved-board text (see BlocksText).
    std::string GetBlocksDataText() const;
    // Restores a board from saved-board text. A text that does not describe a legal board leaves
    // the board as it was, says why in reason and returns false: treat it as no saved game.
    bool SetBlocksDataFromText(std::string_view text, std::string& reason);
    // Writes the board under kBlocksDataKey (in memory until the store is flushed).
    void SaveBlocksData(ManagerLocalData& localData) const;
    // Restores the board saved under kBlocksDataKey. False, with the board unchanged and the
    // reason given, when there is none or it does not describe a legal board.
    bool LoadBlocksData(const ManagerLocalData& localData, std::string& reason);

    // Turns off in place the specials and the ice whose features are switched off, so a board
    // saved under other settings resumes under the current ones. Returns the live slots.
    BlocksData& CheckSpecialBlockSwitch();

    // The lower-left corner of a cell in the board's plane, from the current cell size.
    LocalPos GetLocalPosByPosIndex(std::int32_t posIndex) const;

    using BoardGrid::DownBlocks;
    // Gravity over the whole board; the falls in the order they happened.
    std::vector<DropData> DownBlocks();
    // Every block one row up. Only called while row 9 is empty.
    void UpBlocks();
    // Puts a new row's records into row 0 (their Pos is their column) and rebuilds the map.
    void AddBlocks(const std::vector<BlockRecordPtr>& blocksData);

    std::int32_t GetSpecialScoreTimesBySpecialType(std::int32_t specialType) const;

    // Hint and gold look-ahead on a copy of the board (see BlocksTip).
    std::optional<MoveData> GetClearTip();
    std::int32_t CheckGoldWillClear(const MoveData& moveData);

    // A gold block on the board or in the waiting rows.
    bool BlocksHaveSpecialGold() const;

    std::int32_t CurLevel = 1;

private:
    Constant& _constant;
    Tools& _tools;
    ReadyGroupQuery _readyGroupQuery;
    BlocksTip _blocksTip;
};

}  // namespace slidefall
