#pragma once
// Counts the heap allocations of a whole test program: HeapCounter.cpp replaces the global
// operator new and delete, so link it into a program of its own (one per program).
//
//   const long before = testsupport::heapAllocations();
//   for (int i = 0; i < 600; ++i) engine.tick(1.f / 60.f);
//   EXPECT_EQ(testsupport::heapAllocations() - before, 0);
#include <cstddef>

namespace testsupport {

long heapAllocations();
// malloc that counts; for libraries with allocator hooks of their own (Detour's).
void* countedMalloc(std::size_t size) noexcept;

}  // namespace testsupport
