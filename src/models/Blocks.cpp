#include "models/Blocks.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "models/BlocksText.h"
#include "store/ManagerLocalData.h"

namespace slidefall {

Blocks::Blocks(Constant& constant, Tools& tools)
    : Blocks(constant, tools, nullptr, BlockRecordPool(kRecordPoolStartSize)) {}

Blocks::Blocks(Constant& constant, Tools& tools, Player& player)
    : Blocks(constant, tools, &player, BlockRecordPool(kRecordPoolStartSize)) {}

Blocks::Blocks(Constant& constant, Tools& tools, Player& player, BlockRecordPool records)
    : Blocks(constant, tools, &player, std::move(records)) {}

Blocks::Blocks(Constant& constant, Tools& tools, Player* player, BlockRecordPool records)
    : BoardGrid(/*clearReportsStones=*/false, std::move(records)),
      _constant(constant),
      _tools(tools),
      _player(player) {
    // A row has at most one length or gap per column.
    _rowLengths.reserve(kBoardColumns);
    _shuffledRowLengths.reserve(kBoardColumns);
    _edgeBlocks.reserve(kBoardCells);
    _iceStoneCandidates.reserve(kBoardCells);
    _splitBlocks.reserve(kBoardCells);
}

void Blocks::ResetData() {
    _iceRandomRate = {};
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) ClearBlockDataByIndex(slot);
    UpdateMap();
}

BlockRecordPtr Blocks::GetBlockDataByIndex(std::int32_t index) const {
    return HaveBlock(index) ? _blocksData[index] : nullptr;
}

void Blocks::SetBlocksData(const BlocksData& data) {
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) SetBlockDataByIndex(slot, data[slot]);
    UpdateMap();
}

std::string Blocks::GetBlocksDataText() const {
    return BlocksText::Write(_blocksData);
}

void Blocks::GetBlocksDataText(std::string& text) const {
    BlocksText::Write(_blocksData, text);
}

bool Blocks::SetBlocksDataFromText(std::string_view text, std::string& reason) {
    BlocksText::Records read;
    if (!BlocksText::Read(text, read, reason)) return false;
    SetRecords(read);
    return true;
}

void Blocks::CopyRecords(std::array<BlockRecord, kBoardCells>& records) const {
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) records[slot] = RecordAt(slot);
}

void Blocks::SetRecords(const std::array<BlockRecord, kBoardCells>& records) {
    // Records nobody holds: the views of the board being replaced keep theirs unchanged.
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) {
        SetBlockDataByIndex(slot, NewRecord(records[slot]));
    }
    UpdateMap();
}

void Blocks::SaveBlocksData(ManagerLocalData& localData) const {
    localData.SetStringData(kBlocksDataKey, GetBlocksDataText());
}

bool Blocks::LoadBlocksData(const ManagerLocalData& localData, std::string& reason) {
    if (!localData.HaveData(kBlocksDataKey)) {
        reason = "no saved board";
        return false;
    }
    return SetBlocksDataFromText(localData.GetStringData(kBlocksDataKey), reason);
}

BlocksData& Blocks::CheckSpecialBlockSwitch() {
    for (const BlockRecordPtr& slot : _blocksData) {
        BlockRecord& record = *slot;
        const bool specialOff =
            (record.Special == SpecialRainbow && !_constant.SpecialRainbowSwitch) ||
            (record.Special == SpecialBronze && !_constant.SpecialBronzeSwitch) ||
            (record.Special == SpecialGold && !_constant.SpecialGoldSwitch) ||
            (record.Special == SpecialStone && !_constant.StoneSwitch);
        if (specialOff) record.Special = SpecialCommon;
        if (!_constant.IceBlockSwitch && record.Ice > IceNone) record.Ice = IceNone;
    }
    return _blocksData;
}

LocalPos Blocks::GetLocalPosByPosIndex(std::int32_t posIndex) const {
    const std::int32_t x =
        _constant.BlockGroupEdgeLeft + GetLieByPos(posIndex) * _constant.BlockWidth;
    const std::int32_t y =
        _constant.BlockGroupEdgeBottom + GetHangByPos(posIndex) * _constant.BlockHeight;
    return {static_cast<float>(x), static_cast<float>(y), 0.0f};
}

std::vector<DropData> Blocks::DownBlocks() {
    std::vector<DropData> drops;
    DownBlocks(drops);
    return drops;
}

void Blocks::UpBlocks() {
    // Every block moves up one row, and one of row 9 leaves the board, its record kept by
    // whoever holds it. The slots and the map of the stack and the empty row above it move as a
    // whole: that row's empty records come round to row 0, the rows above stay as they are.
    const std::int32_t stackCells = GetHangNum() * kBoardColumns;
    // A block's other cells start no block: they are passed over unread.
    for (std::int32_t posIndex = 0; posIndex < stackCells;) {
        if (IsEmpty(posIndex) || !HaveBlock(posIndex)) {
            ++posIndex;
            continue;
        }
        BlockRecord& record = RecordAt(posIndex);
        const std::int32_t length = record.Length;
        record.Pos += kBoardColumns;
        if (posIndex >= kBoardCells - kBoardColumns) ClearBlockDataByIndex(posIndex);
        posIndex += length;
    }
    const std::int32_t movedCells = std::min(stackCells + kBoardColumns, kBoardCells);
    std::rotate(_blocksData.begin(), _blocksData.begin() + movedCells - kBoardColumns,
                _blocksData.begin() + movedCells);
    std::memmove(_blocksMap.data() + kBoardColumns, _blocksMap.data(), movedCells - kBoardColumns);
    std::fill_n(_blocksMap.begin(), kBoardColumns, std::uint8_t{0});
}

void Blocks::AddBlocks(const std::vector<BlockRecordPtr>& blocksData) {
    // Row 0 is empty after UpBlocks: marking the new blocks' cells then gives the map a rebuild
    // would. A block replaced there takes its cells with it, so only then is the map rebuilt.
    bool replaced = false;
    for (const BlockRecordPtr& record : blocksData) {
        if (!record || !InBoard(record->Pos)) continue;
        replaced = replaced || HaveBlock(record->Pos);
        SetBlockDataByIndex(record->Pos, record);
    }
    if (replaced) {
        UpdateMap();
        return;
    }
    for (const BlockRecordPtr& record : blocksData) {
        if (record && InBoard(record->Pos)) MarkCells(*record);
    }
}

std::int32_t Blocks::GetSpecialScoreTimesBySpecialType(std::int32_t specialType) const {
    return specialType == SpecialStone ? _constant.StoneScoreTimes : 2;
}

std::optional<MoveData> Blocks::GetClearTip() {
    return _blocksTip.GetClearTips(_blocksData);
}

std::int32_t Blocks::CheckGoldWillClear(const MoveData& moveData) {
    if (!BlocksHaveSpecialGold()) return -1;
    return _blocksTip.CheckGoldWillClear(_blocksData, moveData);
}

bool Blocks::BlocksHaveSpecialGold() const {
    // The cells above the stack are all free, and a block's other cells start no block.
    const std::int32_t stackCells = GetHangNum() * kBoardColumns;
    for (std::int32_t slot = 0; slot < stackCells;) {
        if (IsEmpty(slot) || !HaveBlock(slot)) {
            ++slot;
            continue;
        }
        const BlockRecord& record = RecordAt(slot);
        if (record.Special == SpecialGold) return true;
        slot += record.Length;
    }
    return _readyGroupQuery && _readyGroupQuery(SpecialGold, 1);
}

}  // namespace slidefall
