// The render test binary's global operator new and delete, counting while an AllocationCounter
// lives. Every form is replaced (plain, array, nothrow, aligned, sized), all on malloc and free, so
// that memory from any form of new meets the matching delete: the graphics driver uses the
// nothrow and aligned forms, and a sanitizer build checks that each allocation is freed by its kind.
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t n, std::size_t alignment) noexcept {
    if (g_counting) ++g_allocations;
    if (n == 0) n = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(n);
    void* p = nullptr;
    return posix_memalign(&p, alignment, n) == 0 ? p : nullptr;
}

void* AllocateOrThrow(std::size_t n, std::size_t alignment) {
    for (;;) {
        if (void* p = Allocate(n, alignment)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateOrNull(std::size_t n, std::size_t alignment) noexcept {
    try {
        return AllocateOrThrow(n, alignment);
    } catch (...) {
        return nullptr;
    }
}

constexpr std::size_t Plain = alignof(std::max_align_t);
std::size_t Size(std::align_val_t a) { return static_cast<std::size_t>(a); }
}  // namespace

void* operator new(std::size_t n) { return AllocateOrThrow(n, Plain); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n, Plain); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n, Plain); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n, Plain); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, Size(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, Size(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateOrNull(n, Size(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateOrNull(n, Size(a));
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace test {
AllocationCounter::AllocationCounter() {
    g_allocations = 0;
    g_counting = true;
}
AllocationCounter::~AllocationCounter() { g_counting = false; }
long AllocationCounter::Count() const { return g_allocations.load(); }
}  // namespace test
