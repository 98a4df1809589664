#include "platform/core/FramePool.h"

#include <array>
#include <new>

namespace core {

std::vector<void*>& FramePool::bucket(std::size_t sizeClass) {
    // Frames are never handed back to the heap while the program runs: a pool the size of the
    // largest number of sequences ever alive at once.
    static auto* buckets = new std::array<std::vector<void*>, kClasses>();
    return (*buckets)[sizeClass];
}

void* FramePool::allocate(std::size_t size) {
    const std::size_t sizeClass = (size + kGranule - 1) / kGranule;
    if (sizeClass >= kClasses) return ::operator new(size);
    auto& list = bucket(sizeClass);
    if (!list.empty()) {
        void* frame = list.back();
        list.pop_back();
        return frame;
    }
    return ::operator new(sizeClass* kGranule);
}

void FramePool::release(void* frame, std::size_t size) {
    const std::size_t sizeClass = (size + kGranule - 1) / kGranule;
    if (sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    bucket(sizeClass).push_back(frame);
}

}  // namespace core
