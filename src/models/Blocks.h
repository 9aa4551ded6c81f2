#pragma once

#include <array>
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
#include "models/HangNumByScore.h"
#include "models/LengthRate.h"
#include "models/Level.h"
#include "models/SP.h"
#include "models/SPC.h"
#include "models/Tools.h"
#include "models/UnitScore.h"

namespace slidefall {

class ManagerLocalData;
class Player;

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

    // Both must outlive the board. A board built without the profile plays as for a player past
    // the tutorial with no score yet; the game and the rules tests give it the profile.
    Blocks(Constant& constant, Tools& tools);
    // The profile must outlive the board too: the rules read its scores and tutorial progress.
    Blocks(Constant& constant, Tools& tools, Player& player);
    // With the record pool of an earlier board (see ReleaseRecordPool).
    Blocks(Constant& constant, Tools& tools, Player& player, BlockRecordPool records);
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;

    void SetReadyGroupQuery(ReadyGroupQuery query) { _readyGroupQuery = std::move(query); }

    // Gives up the board's records for the next board of a player of game after game, once
    // this one's game is over: only their memory goes on, as every record is written afresh when
    // taken. The slots keep their records until the board goes.
    BlockRecordPool ReleaseRecordPool() { return ReleaseRecords(); }

    // Puts a zero record nobody else holds into every slot and rebuilds the map. The level and the
    // counters of the row generator run on across games.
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
    // As GetBlocksDataText, into text, keeping its room between writes.
    void GetBlocksDataText(std::string& text) const;
    // Restores a board from saved-board text. A text that does not describe a legal board leaves
    // the board as it was, says why in reason and returns false: treat it as no saved game.
    bool SetBlocksDataFromText(std::string_view text, std::string& reason);
    // The board's blocks as plain values, for a copy to put back later without the text.
    void CopyRecords(std::array<BlockRecord, kBoardCells>& records) const;
    // Puts back a copy made by CopyRecords, in records nobody holds, and rebuilds the map.
    void SetRecords(const std::array<BlockRecord, kBoardCells>& records);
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
    // As DownBlocks(drops), into a new list: for tools and tests. The game passes its own list.
    std::vector<DropData> DownBlocks();
    // Every block one row up. Only called while row 9 is empty.
    void UpBlocks();
    // Puts a new row's records into row 0 (their Pos is their column) and marks them on the map.
    void AddBlocks(const std::vector<BlockRecordPtr>& blocksData);

    std::int32_t GetSpecialScoreTimesBySpecialType(std::int32_t specialType) const;

    // Hint and gold look-ahead on a copy of the board (see BlocksTip).
    std::optional<MoveData> GetClearTip();
    std::int32_t CheckGoldWillClear(const MoveData& moveData);

    // A gold block on the board or in the waiting rows.
    bool BlocksHaveSpecialGold() const;

    std::int32_t CurLevel = 1;

    // --- Tuning tables and difficulty (BlocksTables.cpp) ---
    // Builds every table and empties the board. The tables are compiled in, so this completes at
    // once; a later call rebuilds them, which also restores the protection rows' weights.
    bool InitData();
    void InitDataAsync_hangNumByScore();
    void InitDataAsync_unitScore();
    void InitDataAsync_spc();
    void InitDataAsyncUpdateDifficulty();
    void InitDataAsyncUpdateLevelData();
    void InitDataAsyncUpdateSpecialProtect();
    bool UpdateDifficulty(std::int32_t difficulty);
    // Builds the length mixes from their weights and rewrites them into cumulative percentages.
    void ParseLengthRate();
    // Selects the length mix for a move count.
    void UpdateLengthRate(std::int32_t slideNumber);
    bool UpdateLevelData(std::int32_t level);
    bool UpdateSpecialProtect(std::int32_t specialProtectLevel);
    // Refill height after a move.
    std::int32_t GetMaxHangNumByScore(std::int32_t score);
    std::int32_t GetUnitBlockScoreByCurScore(std::int32_t score) const;
    std::int32_t UpdateLevelByScore(std::int32_t score);
    std::int32_t GetLevelScoreByLevel(std::int32_t lvl) const;
    std::int32_t GetCurLevelScore() const;
    std::int32_t GetNextLevelScore() const;
    // How many sure-to-clear rows to insert now: 0, 1 or 2.
    std::int32_t CheckSpecialProtect();
    // The window fields of a protection row, index 1..5; 0 for any other index.
    static std::int32_t GetcurScore_min(const SPItem& item, std::int32_t index);
    static std::int32_t GetcurScore_max(const SPItem& item, std::int32_t index);
    static std::int32_t GetcurRatedie(const SPItem& item, std::int32_t index);
    static std::int32_t GetcurNotRatedie(const SPItem& item, std::int32_t index);

    const HangNumByScore& HangNumByScoreTable() const { return _hangNumByScore; }
    const UnitScore& UnitScoreTable() const { return _unitScore; }
    const Level& LevelTable() const { return _levelData; }
    const LengthRate& LengthRateTable() const { return _lengthRate; }
    const std::optional<LengthRateItem>& CurLengthRate() const { return _curLengthRate; }
    const SP& SPTable() const { return _sp; }
    const SPC& SPCTable() const { return _spc; }
    std::int32_t LoadNum() const { return _loadNum; }
    std::int32_t Difficulty() const { return _difficulty; }

    // --- Special blocks and props (BlocksSpecial.cpp) ---
    // The blocks touching a special block from above and below, in the order its effect visits
    // them, each once.
    std::vector<std::int32_t> GetSpecialEdgeBlocks(const BlockRecord& specialData) const;
    // Rainbow: removes the edge blocks (frozen ones lose a step of ice) and lists them all. The
    // list is the board's own, good until the next rainbow or bronze.
    const std::vector<std::int32_t>& ClearSpecialEdgeBlocks(const BlockRecord& specialData);
    // Bronze: splits each edge block of two or more cells in two; gold and bronze edges stay.
    // Lists the split blocks in the board's own list, good until the next rainbow or bronze.
    const std::vector<std::int32_t>& SplitSpecialEdgeBlocks(
        const BlockRecord& specialData, std::vector<BlockRecordPtr>& newBlocks,
        std::vector<std::array<std::int32_t, 2>>& edgeToNew);
    // The gold effect: 0 clear the most common colour, 1 split long blocks, 2 no new rows.
    std::int32_t GetSpecialGoldEffType();
    std::optional<std::vector<std::int32_t>> ClearColorBlocks();
    // As ClearColorBlocks, listing the cleared blocks in cleared; false when there was none.
    bool ClearColorBlocks(std::vector<std::int32_t>& cleared);
    void SplitB421(std::vector<std::int32_t>& clearBlocks, std::vector<BlockRecordPtr>& newBlocks,
                   std::vector<std::vector<std::int32_t>>& edgeToNew);
    std::int32_t ChangeGoldToCommon();
    // Every gold block turns common; returns how many did.
    std::int32_t ChangeAllGoldToCommon();
    std::int32_t GetB421Block() const;
    std::optional<std::vector<BlockRecordPtr>> ChangeB421(std::int32_t posIndex);
    void ChangeB43221(std::array<bool, kBoardCells>& delBlocks,
                      std::array<BlockRecordPtr, kBoardCells>& newBlocks);

    // --- Ice and stone (BlocksIceStone.cpp) ---
    struct IceBand {
        std::int32_t count = 0;  // blocks frozen by a draw in this band; 0 while unset
        std::int32_t upper = 0;  // cumulative percent
    };
    // The blocks frozen after a settled move, written into frozen; false when none could be due.
    bool GetIceBlocks(std::vector<std::int32_t>& frozen);
    // The block turned to stone, written into stones; false when none was due.
    bool GetStoneBlocks(std::vector<std::int32_t>& stones);
    // As the two above, into a new list: for tools and tests.
    std::optional<std::vector<std::int32_t>> GetIceBlocks();
    std::optional<std::vector<std::int32_t>> GetStoneBlocks();
    void SetIceRandomRate(const LevelItem& levelData);
    std::int32_t GetCurIceCount() const;
    bool BlockHaveStone() const;
    const std::array<IceBand, 3>& IceRandomRate() const { return _iceRandomRate; }

    // --- Row generator (BlocksRowGenerator.cpp) ---
    // A row waiting below the board: blocks left to right, Pos is the column.
    using BlocksRow = std::vector<BlockRecordPtr>;
    // The next row, written into row: a caller drawing a row at every rise passes rows it keeps,
    // so they keep their room.
    void GetNextBlocksData(BlocksRow& row);
    // A row that fills row 0 around the gap left under one of its blocks.
    void GetNextBlocksDataCanClear(BlocksRow& row);
    // As the two above, into a new row: for setting up a game, tools and tests.
    BlocksRow GetNextBlocksData();
    BlocksRow GetNextBlocksDataCanClear();
    std::int32_t GetRandomLength();
    // 0 when no bronze or gold block is due, else the block count to record for it.
    std::int32_t ShouldSpecial(std::int32_t rangeStart, std::int32_t rangeEnd,
                               std::int32_t intervalNum, std::int32_t curTotalCount,
                               std::int32_t lastNum);
    void GenerateGuideBlocks();
    const std::optional<std::vector<BlocksRow>>& GuideBlocks() const { return _guideBlocks; }

    // Counters that run on across games.
    std::int32_t _iceStep = 0;
    std::int32_t _curStoneHang = 0;
    std::int32_t _blockSpecialHangCount = 0;

private:
    Blocks(Constant& constant, Tools& tools, Player* player, BlockRecordPool records);

    Constant& _constant;
    Tools& _tools;
    ReadyGroupQuery _readyGroupQuery;
    BlocksTip _blocksTip;
    Player* _player = nullptr;

    // Tuning tables and difficulty.
    const LevelItem* FindLevel(std::int32_t lvl) const;
    HangNumByScore _hangNumByScore;
    UnitScore _unitScore;
    Level _levelData;
    LengthRate _lengthRate;
    // A copy of the selected row, so rebuilding the tables never leaves it dangling.
    std::optional<LengthRateItem> _curLengthRate;
    SP _sp;
    SPC _spc;
    std::int32_t _loadNum = 0;  // loader steps done; never reset
    std::int32_t _difficulty = 0;

    // Special blocks and props.
    void CollectSpecialEdgeBlocks(const BlockRecord& specialData,
                                  std::vector<std::int32_t>& edges) const;
    // The rainbow's and bronze's lists, kept between clears.
    std::vector<std::int32_t> _edgeBlocks;
    std::vector<std::int32_t> _splitBlocks;
    BlockRecordPtr MakeBlock(std::int32_t length, std::int32_t color, std::int32_t pos);
    // A piece of a split block: its colour, special, ice and marker at a new length and place.
    BlockRecordPtr MakePiece(const BlockRecord& from, std::int32_t length, std::int32_t pos);
    void SplitIntoOnes(std::int32_t posIndex, std::vector<BlockRecordPtr>& pieces);
    void ParseSpecialGoldEffWeight();
    void ParseB43221BlockPro(std::int32_t& a, std::int32_t& b) const;
    std::array<std::int32_t, 3> _specialGoldEffRandomRate{};
    bool _parsedSpecialGoldEffWeight = false;

    // Ice and stone.
    bool IceRandomRateEmpty() const;
    const LevelItem* GetIceLevel() const;
    std::array<IceBand, 3> _iceRandomRate{};
    // The blocks that may freeze or turn to stone, kept between moves.
    std::vector<std::int32_t> _iceStoneCandidates;

    // Row generator.
    void ParseSpecialBlockRandomString();
    // False, with row left alone, when the script has no row left.
    bool NextGuideRow(BlocksRow& row);
    BlockRecord& PickRandomBlock(const BlocksRow& row);
    void FillCanClearColumns(BlocksRow& row, std::int32_t from, std::int32_t to);
    GameStatus& CurGameStatus();
    std::int32_t _specialBronzeRangeStart = 50;
    std::int32_t _specialBronzeRangeEnd = 100;
    std::int32_t _specialBronzeInterval = 100;
    std::int32_t _specialGoldRangeStart = 100;
    std::int32_t _specialGoldRangeEnd = 150;
    std::int32_t _specialGoldInterval = 200;
    bool _parsedSpecialBlockRandomString = false;  // once per board
    // A random row's lengths before and after the shuffle, kept between rows.
    std::vector<std::int32_t> _rowLengths;
    std::vector<std::int32_t> _shuffledRowLengths;
    std::optional<std::vector<BlocksRow>> _guideBlocks;

    // The profile's readings, or a fresh untutored profile's when the board has none.
    std::int32_t ProfileCurScore() const;
    std::int32_t ProfileBestScore() const;
    bool ProfileInGuide() const;
};

}  // namespace slidefall
