#include "models/BlockRecordPool.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace slidefall {

// The memory of the pool's records and their shared counts: one allocation of equal cells,
// sized at the first request, instead of one allocation per record. Every record's count block
// keeps the arena alive through its allocator, so a record held after the pool has gone stays
// valid. Cells given back are taken again; a record beyond the cells has memory of its own.
class BlockRecordPool::Arena {
public:
    explicit Arena(std::size_t cells) : _cells(cells) {}
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    void* Allocate(std::size_t bytes) {
        if (!_memory) {
            _cellBytes = RoundUp(bytes);
            // Left uninitialised (the browser build's library lacks make_unique_for_overwrite).
            _memory.reset(new std::byte[_cells * _cellBytes]);
            _free.reserve(_cells);
        }
        if (bytes <= _cellBytes) {
            if (!_free.empty()) {
                void* cell = _free.back();
                _free.pop_back();
                return cell;
            }
            if (_used < _cells) return _memory.get() + _cellBytes * _used++;
        }
        return ::operator new(bytes);
    }

    bool Holds(const void* pointer) const {
        const auto* at = static_cast<const std::byte*>(pointer);
        return _memory && at >= _memory.get() && at < _memory.get() + _cells * _cellBytes;
    }

    void Deallocate(void* pointer, std::size_t /*bytes*/) {
        if (Holds(pointer)) {
            _free.push_back(pointer);
        } else {
            ::operator delete(pointer);
        }
    }

private:
    static std::size_t RoundUp(std::size_t bytes) {
        constexpr std::size_t align = alignof(std::max_align_t);
        return (bytes + align - 1) / align * align;
    }

    std::size_t _cells;
    std::size_t _cellBytes = 0;
    std::size_t _used = 0;
    std::unique_ptr<std::byte[]> _memory;
    std::vector<void*> _free;
};

namespace {

template <class T>
struct ArenaAllocator {
    using value_type = T;

    explicit ArenaAllocator(std::shared_ptr<BlockRecordPool::Arena> arena)
        : arena(std::move(arena)) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}

    T* allocate(std::size_t n) { return static_cast<T*>(arena->Allocate(n * sizeof(T))); }
    void deallocate(T* pointer, std::size_t n) { arena->Deallocate(pointer, n * sizeof(T)); }

    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return arena == other.arena;
    }

    std::shared_ptr<BlockRecordPool::Arena> arena;
};

}  // namespace

BlockRecordPool::BlockRecordPool(std::size_t startSize) : _startSize(startSize) {}

BlockRecordPool::~BlockRecordPool() = default;

BlockRecordPool::BlockRecordPool(BlockRecordPool&& other) noexcept
    : _startSize(other._startSize),
      _arena(std::move(other._arena)),
      _records(std::move(other._records)),
      _next(std::exchange(other._next, 0)) {
    other._records.clear();
}

BlockRecordPool& BlockRecordPool::operator=(BlockRecordPool&& other) noexcept {
    _startSize = other._startSize;
    _arena = std::move(other._arena);
    _records = std::move(other._records);
    _next = std::exchange(other._next, 0);
    other._records.clear();
    return *this;
}

BlockRecordPtr BlockRecordPool::MakeRecord(const BlockRecord& value) {
    if (!_arena) {
        _arena = std::make_shared<Arena>(_startSize);
        _records.reserve(_startSize);
    }
    return std::allocate_shared<BlockRecord>(ArenaAllocator<BlockRecord>(_arena), value);
}

BlockRecordPtr BlockRecordPool::Take(const BlockRecord& value) {
    if (_records.size() < _startSize) {
        _records.push_back(MakeRecord(value));
        return _records.back();
    }
    // Resuming where the last search stopped spreads the looks over all records instead of
    // passing the board's held ones at the front every time.
    for (std::size_t looked = 0; looked < _records.size(); ++looked) {
        BlockRecordPtr& record = _records[_next];
        if (++_next == _records.size()) _next = 0;
        if (record.use_count() == 1) {
            *record = value;
            return record;
        }
    }
    _records.push_back(MakeRecord(value));
    return _records.back();
}

void BlockRecordPool::Renew(BlockRecordPtr& record, const BlockRecord& value) {
    // Held by the pool and the caller only. A record beyond the arena's cells is not told apart
    // from a stranger's, so it is simply replaced.
    if (record && record.use_count() == 2 && _arena && _arena->Holds(record.get())) {
        *record = value;
    } else {
        record = Take(value);
    }
}

}  // namespace slidefall
