// Counts every allocation through the global operator new, for tests that show a loop allocates nothing.
// Include it in exactly one source file of a test executable: it replaces the global operators.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace ih::test {
inline std::atomic<long> gAllocationCount{0};
inline long AllocationCount() {
  return gAllocationCount.load();
}
}  // namespace ih::test

// GCC 12 mistakes these replacements of the global operators for mismatched pairs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++ih::test::gAllocationCount;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++ih::test::gAllocationCount;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop
