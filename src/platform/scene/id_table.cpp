#include "platform/scene/id_table.h"

namespace kerbside {

namespace {
std::vector<std::uint32_t>& freeSlots() {
    // Never freed, so an object ended during static destruction still finds its table.
    static auto* free = new std::vector<std::uint32_t>;
    return *free;
}
std::size_t live = 0;
} // namespace

std::vector<IdTable::Slot>& IdTable::slots() {
    static auto* table = new std::vector<Slot>;
    return *table;
}

Id IdTable::add(void* target) {
    auto& s = slots();
    auto& free = freeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.size());
        s.push_back({});
    }
    Slot& slot = s[index];
    // The generation moved on when the slot was released; 0 stays reserved for null.
    if (slot.generation == 0) slot.generation = 1;
    slot.target = target;
    ++live;
    return Id{index, slot.generation};
}

void IdTable::release(Id id) {
    auto& s = slots();
    if (id.null() || id.index >= s.size() || s[id.index].generation != id.generation) return;
    Slot& slot = s[id.index];
    slot.target = nullptr;
    // Unsigned wrap-around is defined; skipping 0 keeps null ids null.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots().push_back(id.index);
    --live;
}

std::size_t IdTable::liveCount() {
    return live;
}

} // namespace kerbside
