// Counts every allocation through the global operator new, for tests that show a loop allocates nothing.
// Include it in exactly one source file of a test executable: it replaces the global operators.
//
// ThreadSanitizer's runtime defines the global operators itself, so under it the count comes from the
// sanitizer's allocation hook instead, which sees operator new and malloc alike.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_THREAD__)
#define IH_COUNT_THROUGH_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define IH_COUNT_THROUGH_SANITIZER 1
#endif
#endif

namespace ih::test {
inline std::atomic<long> gAllocationCount{0};
inline long AllocationCount() {
  return gAllocationCount.load();
}
}  // namespace ih::test

#ifdef IH_COUNT_THROUGH_SANITIZER
#include <sanitizer/allocator_interface.h>

namespace ih::test {
inline void CountAllocation(const volatile void*, std::size_t) {
  ++gAllocationCount;
}
inline void IgnoreFree(const volatile void*) {}
inline const int gHooksInstalled = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree);
}  // namespace ih::test
#else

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
#endif
