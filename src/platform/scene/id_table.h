#pragma once
// Generation-checked ids for objects and components. An id is a slot index plus the
// generation the slot had when the id was handed out; once its target is destroyed the slot's
// generation moves on, so every id still held for it reads null, also after the slot is
// reused. Generation 0 is never handed out: a default id is null.
//
// One table serves the process. Objects and components live on the main thread only.

#include <cstdint>
#include <functional>
#include <vector>

namespace kerbside {

struct Id {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool null() const { return generation == 0; }
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(Id, Id) = default;
};

class IdTable {
public:
    // A new id for a live target.
    static Id add(void* target);
    // The target is gone: the id and every copy of it read null from now on.
    static void release(Id id);
    // The live target, or null.
    static void* lookup(Id id) {
        auto& s = slots();
        if (id.index >= s.size() || s[id.index].generation != id.generation || id.null())
            return nullptr;
        return s[id.index].target;
    }
    // Slots in use (tests and leak checks).
    static std::size_t liveCount();

private:
    struct Slot {
        void* target = nullptr;
        std::uint32_t generation = 0;
    };
    static std::vector<Slot>& slots();
};

} // namespace kerbside

template <> struct std::hash<kerbside::Id> {
    std::size_t operator()(kerbside::Id id) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
    }
};
