// The chunks of the row blocks: taken from the system aligned to their size, so that a block finds its
// chunk from its own address, and marked for huge pages from a size class's second chunk on.
#include "platform/workbook/row_storage.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ROW_STORAGE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROW_STORAGE_ASAN 1
#endif
#endif

#ifdef ROW_STORAGE_ASAN
#include <sanitizer/asan_interface.h>
#define ROW_STORAGE_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define ROW_STORAGE_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#else
#define ROW_STORAGE_POISON(at, bytes) ((void)(at), (void)(bytes))
#define ROW_STORAGE_UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#endif

namespace workbook {

namespace {

// Elements a block of each size class holds: a statement row's twelve cells is one of them, and a row that
// grows by halves from there moves through the next ones.
constexpr std::size_t Class_Counts[] = {1,  2,   3,   4,   6,   8,   12,  16,   24,   32,   48,   64,
                                        96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048, 3072, 4096};
// A block larger than this comes from the heap: a chunk holds at least four blocks.
constexpr std::size_t Max_Pooled_Bytes = Row_Block_Pool::Chunk_Bytes / 4;
// The chunk's own record comes first; the blocks follow from here.
constexpr std::size_t First_Block = 64;
constexpr std::size_t Block_Align = 16;

std::size_t Round_Up(std::size_t bytes, std::size_t to) {
    return (bytes + to - 1) / to * to;
}

void* Map_Chunk(bool huge) {
    constexpr std::size_t Size = Row_Block_Pool::Chunk_Bytes;
#ifdef ROW_STORAGE_ASAN
    // From the heap under the address sanitizer, so that the leak checker reads the cells' pointers.
    (void)huge;
    void* chunk = std::aligned_alloc(Size, Size);
    if (!chunk) throw std::bad_alloc();
    ROW_STORAGE_POISON(static_cast<char*>(chunk) + First_Block, Size - First_Block);
    return chunk;
#else
    void* raw = ::mmap(nullptr, 2 * Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + Size - 1) & ~std::uintptr_t{Size - 1};
    if (aligned > start) ::munmap(raw, aligned - start);
    if (const std::size_t tail = start + 2 * Size - (aligned + Size))
        ::munmap(reinterpret_cast<void*>(aligned + Size), tail);
    if (huge) ::madvise(reinterpret_cast<void*>(aligned), Size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
#endif
}

void Unmap_Chunk(void* chunk) noexcept {
#ifdef ROW_STORAGE_ASAN
    ROW_STORAGE_UNPOISON(chunk, Row_Block_Pool::Chunk_Bytes);
    std::free(chunk);
#else
    ::munmap(chunk, Row_Block_Pool::Chunk_Bytes);
#endif
}

}  // namespace

struct Row_Block_Pool::Chunk {
    Chunk* prev = nullptr;  // in the list of chunks with a free block
    Chunk* next = nullptr;
    void* free = nullptr;   // blocks given back, each holding the next
    std::size_t fresh = 0;  // offset of the first block never given out
    std::size_t block_bytes = 0;
    std::size_t live = 0;  // blocks given out
    int size_class = 0;
    bool partial = false;  // in the list

    bool Full() const { return !free && fresh + block_bytes > Chunk_Bytes; }
};
int Row_Block_Pool::Class_Of(std::size_t count) const {
    for (int c = 0; c < Classes; ++c)
        if (Class_Counts[c] >= count)
            return Class_Counts[c] * element_bytes_ <= Max_Pooled_Bytes ? c : No_Class;
    return No_Class;
}

void Row_Block_Pool::Link_Partial(Chunk* chunk) noexcept {
    chunk->prev = nullptr;
    chunk->next = partial_[chunk->size_class];
    if (chunk->next) chunk->next->prev = chunk;
    partial_[chunk->size_class] = chunk;
    chunk->partial = true;
}

void Row_Block_Pool::Unlink_Partial(Chunk* chunk) noexcept {
    if (!chunk->partial) return;
    if (chunk->prev)
        chunk->prev->next = chunk->next;
    else
        partial_[chunk->size_class] = chunk->next;
    if (chunk->next) chunk->next->prev = chunk->prev;
    chunk->prev = chunk->next = nullptr;
    chunk->partial = false;
}

Row_Block_Pool::Chunk* Row_Block_Pool::New_Chunk(int size_class) {
    static_assert(sizeof(Chunk) <= First_Block);
    void* memory;
    if (spares_ > 0) {
        memory = spare_[--spares_];
    } else {
        // A class's first chunk keeps small pages: a sheet of a few rows should not hold 2 MB for them.
        memory = Map_Chunk(class_chunks_[size_class] > 0);
        ++chunks_;
    }
    ++class_chunks_[size_class];
    auto* chunk = new (memory) Chunk;
    chunk->fresh = First_Block;
    chunk->block_bytes = Round_Up(Class_Counts[size_class] * element_bytes_, Block_Align);
    chunk->size_class = size_class;
    Link_Partial(chunk);
    return chunk;
}

void Row_Block_Pool::Drop_Chunk(Chunk* chunk) noexcept {
    Unlink_Partial(chunk);
    --class_chunks_[chunk->size_class];
    chunk->~Chunk();
    if (spares_ < Max_Spare) {
        spare_[spares_++] = chunk;
        ROW_STORAGE_POISON(reinterpret_cast<char*>(chunk) + First_Block, Chunk_Bytes - First_Block);
        return;
    }
    Unmap_Chunk(chunk);
    --chunks_;
}

void* Row_Block_Pool::Allocate(std::size_t count) {
    const int size_class = Class_Of(count);
    if (size_class == No_Class) return ::operator new(count * element_bytes_);
    std::lock_guard lock(mutex_);
    Chunk* chunk = partial_[size_class];
    if (!chunk) chunk = New_Chunk(size_class);
    char* block;
    if (chunk->free) {
        block = static_cast<char*>(chunk->free);
        ROW_STORAGE_UNPOISON(block, sizeof(void*));
        chunk->free = *reinterpret_cast<void**>(block);
    } else {
        block = reinterpret_cast<char*>(chunk) + chunk->fresh;
        chunk->fresh += chunk->block_bytes;
    }
    ROW_STORAGE_UNPOISON(block, count * element_bytes_);
    ++chunk->live;
    if (chunk->Full()) Unlink_Partial(chunk);
    return block;
}

void Row_Block_Pool::Release(void* block, std::size_t count) noexcept {
    if (!block) return;
    const int size_class = Class_Of(count);
    if (size_class == No_Class) {
        ::operator delete(block);
        return;
    }
    std::lock_guard lock(mutex_);
    auto* chunk =
        reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t{Chunk_Bytes - 1});
    const bool was_full = !chunk->partial;
    ROW_STORAGE_UNPOISON(block, sizeof(void*));
    *static_cast<void**>(block) = chunk->free;
    chunk->free = block;
    ROW_STORAGE_POISON(block, chunk->block_bytes);
    if (--chunk->live == 0) {
        Drop_Chunk(chunk);
        return;
    }
    if (was_full) Link_Partial(chunk);
}

std::size_t Row_Block_Pool::Chunks_Held() const {
    std::lock_guard lock(mutex_);
    return chunks_;
}

}  // namespace workbook
