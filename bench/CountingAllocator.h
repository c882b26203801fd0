// Counts the heap allocations of the thread that makes them, and the bytes held by all threads, by
// replacing the global operator new and delete. Include it in exactly one source file of a
// benchmark program.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace counting {

inline thread_local uint64_t t_Allocations = 0;
inline std::atomic<int64_t> g_LiveBytes{0};

// Allocations made so far by the calling thread.
inline uint64_t Allocations() { return t_Allocations; }
// Bytes currently held through operator new, by every thread.
inline int64_t LiveBytes() { return g_LiveBytes.load(std::memory_order_relaxed); }

inline void* Allocate(std::size_t i_Size, std::size_t i_Align) {
    ++t_Allocations;
    void* p = i_Align > alignof(std::max_align_t) ? std::aligned_alloc(i_Align, (i_Size + i_Align - 1) / i_Align * i_Align)
                                                  : std::malloc(i_Size ? i_Size : 1);
    if (!p) throw std::bad_alloc();
    g_LiveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}

inline void Release(void* i_Pointer) {
    if (!i_Pointer) return;
    g_LiveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(i_Pointer)), std::memory_order_relaxed);
    std::free(i_Pointer);
}

} // namespace counting

void* operator new(std::size_t i_Size) { return counting::Allocate(i_Size, 0); }
void* operator new[](std::size_t i_Size) { return counting::Allocate(i_Size, 0); }
void* operator new(std::size_t i_Size, std::align_val_t i_Align) { return counting::Allocate(i_Size, static_cast<std::size_t>(i_Align)); }
void* operator new[](std::size_t i_Size, std::align_val_t i_Align) { return counting::Allocate(i_Size, static_cast<std::size_t>(i_Align)); }
void* operator new(std::size_t i_Size, const std::nothrow_t&) noexcept {
    try {
        return counting::Allocate(i_Size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t i_Size, const std::nothrow_t&) noexcept {
    try {
        return counting::Allocate(i_Size, 0);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* i_Pointer) noexcept { counting::Release(i_Pointer); }
void operator delete[](void* i_Pointer) noexcept { counting::Release(i_Pointer); }
void operator delete(void* i_Pointer, std::size_t) noexcept { counting::Release(i_Pointer); }
void operator delete[](void* i_Pointer, std::size_t) noexcept { counting::Release(i_Pointer); }
void operator delete(void* i_Pointer, std::align_val_t) noexcept { counting::Release(i_Pointer); }
void operator delete[](void* i_Pointer, std::align_val_t) noexcept { counting::Release(i_Pointer); }
void operator delete(void* i_Pointer, std::size_t, std::align_val_t) noexcept { counting::Release(i_Pointer); }
void operator delete[](void* i_Pointer, std::size_t, std::align_val_t) noexcept { counting::Release(i_Pointer); }
