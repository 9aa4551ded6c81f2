/*
 * Keeps the rows waiting under the board and decides which kind is drawn next. Rows circulate
 * between the queue and a spare list, so a row that is dropped lends its storage to one queued
 * later. The count of protection rows persists between draws, so one grant can cover several
 * calls.
 */
#include "models/RowQueue.h"

#include <utility>

#include "models/Blocks.h"
#include "models/Player.h"
#include "models/Tools.h"

namespace slidefall {

namespace {

// Two rows wait, and a clearing row may be put before them.
constexpr std::size_t kQueuedRowsRoom = 4;

}  // namespace

RowQueue::RowQueue() {
    _rows.reserve(kQueuedRowsRoom);
    _spare.reserve(kQueuedRowsRoom);
}

RowQueue::Row& RowQueue::Queue(bool first) {
    Row row;
    if (!_spare.empty()) {
        row = std::move(_spare.back());
        _spare.pop_back();
    }
    const auto at = first ? _rows.begin() : _rows.end();
    // The reference lasts only until the queue next changes, since a later insert or erase moves
    // the rows.
    return *_rows.insert(at, std::move(row));
}

void RowQueue::DropFront() {
    Row& front = _rows.front();
    // Emptied now: a spare row must not keep its blocks' records from the board's pool.
    front.clear();
    _spare.push_back(std::move(front));
    _rows.erase(_rows.begin());
}

void RowQueue::Clear() {
    while (!_rows.empty()) DropFront();
}

bool RowQueue::HaveSpecial(std::int32_t specialType, std::int32_t count) const {
    std::int32_t found = 0;
    for (const Row& row : _rows) {
        for (const BlockRecordPtr& record : row) {
            if (record->Special == specialType && ++found >= count) return true;
        }
    }
    return false;
}

void RowQueue::DrawNext(Blocks& blocks, Player& player, Tools& tools) {
    if (!player.IsInGuide() && _protectionRows <= 0) {
        _protectionRows = blocks.CheckSpecialProtect();
        if (_protectionRows > 0 &&
            blocks.GetHangNum() <= blocks.GetMaxHangNumByScore(player.GetCurScore()) - 2) {
            // The draw has 101 outcomes, 0 to 100: 51 of them leave one row and 50 leave none,
            // whatever count was granted.
            _protectionRows = tools.GetNumFromRange(0, 100) >= 50 ? 1 : 0;
        }
    }
    if (_protectionRows <= 0) {
        blocks.GetNextBlocksData(Queue(false));
    } else {
        blocks.GetNextBlocksDataCanClear(Queue(true));
        --_protectionRows;
    }
}

}  // namespace slidefall
