#include "platform/core/FramePool.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

namespace core {

FramePool::SizeClass& FramePool::sizeClassOf(std::size_t index) {
    // Frames are never handed back to the heap while the program runs: a pool the size of the
    // largest number of sequences ever alive at once.
    static auto* classes = new std::array<SizeClass, kClasses>();
    return (*classes)[index];
}

void FramePool::grow(SizeClass& sizes, std::size_t frameBytes) {
    // As many again as the class has made, in one block: a crowd that keeps starting sequences
    // reaches the most it needs at once in a few steps, not one heap call per new high.
    const std::size_t more = std::max<std::size_t>(4, sizes.made);
    auto* block = static_cast<std::byte*>(::operator new(more* frameBytes));
    sizes.spare.reserve(sizes.made + more);
    for (std::size_t i = more; i-- > 0;) sizes.spare.push_back(block + i * frameBytes);
    sizes.made += more;
}

void* FramePool::allocate(std::size_t size) {
    const std::size_t index = (size + kGranule - 1) / kGranule;
    if (index >= kClasses) return ::operator new(size);
    SizeClass& sizes = sizeClassOf(index);
    if (sizes.spare.empty()) grow(sizes, index * kGranule);
    void* frame = sizes.spare.back();
    sizes.spare.pop_back();
    return frame;
}

void FramePool::release(void* frame, std::size_t size) {
    const std::size_t index = (size + kGranule - 1) / kGranule;
    if (index >= kClasses) {
        ::operator delete(frame);
        return;
    }
    sizeClassOf(index).spare.push_back(frame);
}

}  // namespace core
