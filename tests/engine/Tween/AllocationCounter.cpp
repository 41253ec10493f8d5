// Global operator new/delete for this test program, counting allocations on request. Kept in a
// file of their own so no caller sees their bodies.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

namespace {
void* Allocate(std::size_t size) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

// Every plain form is replaced, so no allocation bypasses the count or is freed by a mismatched
// operator (the sanitizer build checks that).
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace AllocationCounter {

void Start() {
    g_allocations = 0;
    g_counting = true;
}

long Stop() {
    g_counting = false;
    return g_allocations.load();
}

}  // namespace AllocationCounter
