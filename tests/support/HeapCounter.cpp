/*
 * Sends the replaced global new and delete through malloc and free, adding one to a shared atomic
 * count per allocation request. Callers compare two readings of that count, since frees never
 * lower it.
 */
#include "support/HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<long> allocations{0};
}  // namespace

namespace testsupport {

long heapAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

void* countedMalloc(std::size_t size) noexcept {
    // Counted before malloc runs, so a failed request counts as well; relaxed order suffices
    // because the number guards no other data.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would take for exhaustion and throw, so zero
    // bytes becomes one.
    return std::malloc(size ? size : 1);
}

}  // namespace testsupport

// Every plain form of new and delete, so all of them pair malloc with free.
void* operator new(std::size_t size) {
    if (void* p = testsupport::countedMalloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = testsupport::countedMalloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Null on failure goes straight to the caller, as the nothrow form requires.
    return testsupport::countedMalloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return testsupport::countedMalloc(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The size goes unused because free needs only the pointer.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
