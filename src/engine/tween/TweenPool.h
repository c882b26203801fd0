#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// Keeps the memory of dropped tweens for the next ones. Some tweens are made and dropped every
// frame (a bar that follows a finger makes a new fill tween each frame), and with this such frames
// stay off the heap. Blocks are kept by size class in free lists threaded through the blocks
// themselves; larger or over-aligned requests go straight to the heap. Main thread only.
class TweenPool {
public:
    TweenPool() = default;
    ~TweenPool();
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    void* Take(std::size_t i_Bytes, std::size_t i_Align);
    void Give(void* i_Block, std::size_t i_Bytes, std::size_t i_Align);
    // Blocks waiting in the free lists.
    std::size_t FreeBlocks() const;

private:
    static constexpr std::size_t k_Granule = 64;
    static constexpr std::size_t k_Classes = 8; // up to 512 bytes
    struct FreeBlock {
        FreeBlock* Next;
    };
    static bool Pooled(std::size_t i_Bytes, std::size_t i_Align);
    static std::size_t ClassOf(std::size_t i_Bytes) { return (i_Bytes + k_Granule - 1) / k_Granule - 1; }

    FreeBlock* m_Free[k_Classes] = {};
};

// A standard allocator over a shared pool, so a tween's memory (object and reference counts in one
// block) returns to the pool whenever the last reference to it goes, even after its manager.
template <class T>
class TweenAllocator {
public:
    using value_type = T;

    explicit TweenAllocator(std::shared_ptr<TweenPool> i_Pool) : m_Pool(std::move(i_Pool)) {}
    template <class U>
    TweenAllocator(const TweenAllocator<U>& i_Other) : m_Pool(i_Other.Pool()) {}

    T* allocate(std::size_t i_Count) { return static_cast<T*>(m_Pool->Take(i_Count * sizeof(T), alignof(T))); }
    void deallocate(T* i_Block, std::size_t i_Count) { m_Pool->Give(i_Block, i_Count * sizeof(T), alignof(T)); }
    const std::shared_ptr<TweenPool>& Pool() const { return m_Pool; }

    template <class U>
    bool operator==(const TweenAllocator<U>& i_Other) const {
        return m_Pool == i_Other.Pool();
    }

private:
    std::shared_ptr<TweenPool> m_Pool;
};

} // namespace engine
