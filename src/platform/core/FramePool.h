#pragma once
// Recycles coroutine frames by size class, so behaviours that restart their sequence every few
// seconds do not go back to the heap each time.
#include <cstddef>
#include <vector>

namespace core {

class FramePool {
public:
    static void* allocate(std::size_t size);
    static void release(void* frame, std::size_t size);

private:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
    struct SizeClass {
        std::vector<void*> spare;
        std::size_t made = 0;
    };
    static SizeClass& sizeClassOf(std::size_t index);
    static void grow(SizeClass& sizes, std::size_t frameBytes);
};

}  // namespace core
