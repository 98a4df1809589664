/*
 * Hands out slots for live objects and turns handles back into pointers. acquire() reuses a freed
 * slot before growing the table, release() bumps the generation, and resolve() compares
 * generations to reject stale handles. Both lists are function-local statics, made on first use.
 */
#include "platform/core/HandleTable.h"

namespace core {

std::vector<HandleTable::Slot>& HandleTable::slots() {
    static std::vector<Slot> table(1);  // slot 0 reserved for "empty"
    return table;
}

std::vector<std::uint32_t>& HandleTable::freeSlots() {
    static std::vector<std::uint32_t> list;
    return list;
}

Handle HandleTable::acquire(Object* object) {
    auto& table = slots();
    auto& free = freeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.size());
        table.push_back({});
    }
    table[index].object = object;
    return {index, table[index].generation};
}

void HandleTable::release(Handle handle) {
    auto& table = slots();
    if (handle.slot == 0 || handle.slot >= table.size()) return;
    Slot& slot = table[handle.slot];
    // A second release of the same handle stops here, so a slot cannot enter the free list twice.
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    // After 4294967295 the counter wraps to 0 and moves on to 1, so generation 0 is never handed
    // out.
    if (slot.generation == 0) slot.generation = 1;
    freeSlots().push_back(handle.slot);
}

Object* HandleTable::resolve(Handle handle) {
    const auto& table = slots();
    if (handle.slot == 0 || handle.slot >= table.size()) return nullptr;
    const Slot& slot = table[handle.slot];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t HandleTable::liveCount() {
    // With 5 slots and 1 free, 5 - 1 - 1 gives 3 live objects.
    return slots().size() - 1 - freeSlots().size();
}

}  // namespace core
