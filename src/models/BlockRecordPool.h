#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "models/BlockRecord.h"

namespace slidefall {

// The live board's records. Views and move steps hold a block's record as long as they show or
// handle it, so a record is handed out again only once the pool is its last holder: nobody can
// see a record they still hold turn into another block. Taking a record allocates only when
// every record is held, which the start size makes rare. Records are made as they are first
// needed, up to the start size, so a short game makes no more than it uses.
class BlockRecordPool {
public:
    explicit BlockRecordPool(std::size_t startSize);
    ~BlockRecordPool();
    BlockRecordPool(const BlockRecordPool&) = delete;
    BlockRecordPool& operator=(const BlockRecordPool&) = delete;
    // A pool moved from is empty, as a new one; the records it handed out stay valid.
    BlockRecordPool(BlockRecordPool&& other) noexcept;
    BlockRecordPool& operator=(BlockRecordPool&& other) noexcept;

    // A record nobody else holds, set to value.
    BlockRecordPtr Take(const BlockRecord& value);
    // Sets record to value: in place when it is one of this pool's records that nobody but the
    // caller holds, which nobody can tell from a fresh one; else to a record from Take.
    void Renew(BlockRecordPtr& record, const BlockRecord& value);

    // Records made so far, held or not.
    std::size_t Size() const { return _records.size(); }

    // The records' memory, one allocation for them all.
    class Arena;

private:
    BlockRecordPtr MakeRecord(const BlockRecord& value);

    std::size_t _startSize;
    // Made with the first record.
    std::shared_ptr<Arena> _arena;
    std::vector<BlockRecordPtr> _records;
    std::size_t _next = 0;  // where the search for a free record resumes
};

}  // namespace slidefall
