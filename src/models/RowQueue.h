#pragma once

#include <cstdint>
#include <vector>

#include "models/BlockRecord.h"

namespace slidefall {

class Blocks;
class Player;
class Tools;

// The rows waiting below the board, the first of them next to rise, and the count of
// sure-to-clear rows still owed by the special protection. Emptied rows are kept for their room
// and filled again for later rows.
class RowQueue {
public:
    using Row = std::vector<BlockRecordPtr>;

    RowQueue();

    const std::vector<Row>& Rows() const { return _rows; }
    bool Empty() const { return _rows.empty(); }
    const Row& Front() const { return _rows.front(); }

    // An empty row put in the queue, first or last.
    Row& Queue(bool first);
    // Takes the first row off the queue.
    void DropFront();
    void Clear();
    // Whether the waiting rows hold at least count blocks of a special type.
    bool HaveSpecial(std::int32_t specialType, std::int32_t count) const;

    // Draws the next waiting row: a sure-to-clear row first when the protection owes one.
    void DrawNext(Blocks& blocks, Player& player, Tools& tools);

private:
    std::vector<Row> _rows;
    std::vector<Row> _spare;
    std::int32_t _protectionRows = 0;
};

}  // namespace slidefall
