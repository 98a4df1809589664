#pragma once
// Generational slots behind Ref<T>: each live engine object owns one slot; destroying it bumps the
// slot's generation so every outstanding reference reads empty, even after the slot is reused.
#include <cstdint>
#include <vector>

namespace core {

class Object;

struct Handle {
    std::uint32_t slot = 0;  // 0 is never a live slot
    std::uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

class HandleTable {
public:
    static Handle acquire(Object* object);
    static void release(Handle handle);
    static Object* resolve(Handle handle);
    static std::size_t liveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<std::uint32_t>& freeSlots();
};

}  // namespace core
