#include "models/BlockRecordPool.h"

#include <memory>

namespace slidefall {

BlockRecordPool::BlockRecordPool(std::size_t startSize) {
    _records.reserve(startSize);
    for (std::size_t i = 0; i < startSize; ++i) {
        _records.push_back(std::make_shared<BlockRecord>());
    }
}

BlockRecordPtr BlockRecordPool::Take(const BlockRecord& value) {
    // Resuming where the last search stopped spreads the looks over all records instead of
    // passing the board's held ones at the front every time.
    for (std::size_t looked = 0; looked < _records.size(); ++looked) {
        BlockRecordPtr& record = _records[_next];
        _next = (_next + 1) % _records.size();
        if (record.use_count() == 1) {
            *record = value;
            return record;
        }
    }
    _records.push_back(std::make_shared<BlockRecord>(value));
    return _records.back();
}

}  // namespace slidefall
