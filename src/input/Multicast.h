#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace slidefall {

// A multicast event: any number of handlers, raised in the order they were added. Raising copies
// nothing and allocates nothing. A handler may add or remove handlers while the event is being
// raised: a removed one is not called again, an added one is first called by the next raise.
template <typename... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Multicast() = default;
    Multicast(const Multicast&) = delete;
    Multicast& operator=(const Multicast&) = delete;

    // Returns the id that removes this handler again.
    Id Add(Handler handler) {
        const Id id = ++lastId_;
        entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), false}));
        return id;
    }

    // Removing an unknown or already removed id does nothing.
    void Remove(Id id) {
        for (auto& entry : entries_) {
            if (entry->id == id) entry->removed = true;
        }
        if (raising_ == 0) Compact();
    }

    bool Empty() const {
        for (const auto& entry : entries_) {
            if (!entry->removed) return false;
        }
        return true;
    }

    void Raise(Args... args) {
        ++raising_;
        // Entries live behind pointers, so a handler that adds another one does not move the
        // function object that is running.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i];
            if (!entry.removed) entry.handler(args...);
        }
        if (--raising_ == 0) Compact();
    }

private:
    struct Entry {
        Id id;
        Handler handler;
        bool removed;
    };

    void Compact() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    Id lastId_ = 0;
    int raising_ = 0;
};

}  // namespace slidefall
