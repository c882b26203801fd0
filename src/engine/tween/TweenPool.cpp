/*
 * Serves small blocks from free lists, one per size class, and falls back to the heap when a list
 * is empty. Give must get the same size and alignment as Take, since they alone decide the list or
 * the heap path.
 */
#include "engine/tween/TweenPool.h"

#include <new>

namespace engine {

TweenPool::~TweenPool() {
    for (FreeBlock*& head : m_Free) {
        while (head) {
            FreeBlock* next = head->Next;
            ::operator delete(static_cast<void*>(head));
            head = next;
        }
    }
}

// Zero bytes are refused because ClassOf(0) would wrap around to a huge index.
bool TweenPool::Pooled(std::size_t i_Bytes, std::size_t i_Align) {
    return i_Bytes > 0 && i_Bytes <= k_Granule * k_Classes && i_Align <= alignof(std::max_align_t);
}

void* TweenPool::Take(std::size_t i_Bytes, std::size_t i_Align) {
    if (!Pooled(i_Bytes, i_Align)) {
        if (i_Align > alignof(std::max_align_t)) return ::operator new(i_Bytes, std::align_val_t(i_Align));
        return ::operator new(i_Bytes);
    }
    // Rounds up to whole granules: 65 bytes give class 1, a block of 128.
    const std::size_t size = ClassOf(i_Bytes);
    if (FreeBlock* block = m_Free[size]) {
        m_Free[size] = block->Next;
        return block;
    }
    return ::operator new((size + 1) * k_Granule);
}

void TweenPool::Give(void* i_Block, std::size_t i_Bytes, std::size_t i_Align) {
    if (!i_Block) return;
    if (!Pooled(i_Bytes, i_Align)) {
        if (i_Align > alignof(std::max_align_t)) ::operator delete(i_Block, std::align_val_t(i_Align));
        else ::operator delete(i_Block);
        return;
    }
    const std::size_t size = ClassOf(i_Bytes);
    m_Free[size] = new (i_Block) FreeBlock{m_Free[size]};
}

std::size_t TweenPool::FreeBlocks() const {
    std::size_t count = 0;
    for (const FreeBlock* head : m_Free)
        for (const FreeBlock* b = head; b; b = b->Next) ++count;
    return count;
}

} // namespace engine
