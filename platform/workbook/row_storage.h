// Where the cells of sheet rows live. A statement of 10,000 pages holds a quarter of a million rows of some
// 1.6 kB each; taken from the general heap, each 4 kB page of them costs the process a page fault on first
// use, and on this kind of machine those faults are a large part of building the workbook. The blocks are
// carved from chunks of 2 MB that the kernel may back with huge pages, so a large sheet faults once per
// chunk, not once per page. A chunk holds blocks of one size; a chunk whose blocks are all free is kept for
// the next rows, up to a bound, and beyond it handed back to the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace workbook {

class Row_Block_Pool {
  public:
    explicit Row_Block_Pool(std::size_t element_bytes) : element_bytes_(element_bytes) {}
    Row_Block_Pool(const Row_Block_Pool&) = delete;
    Row_Block_Pool& operator=(const Row_Block_Pool&) = delete;

    // Room for `count` elements (at least; the block is of the smallest size class that holds them).
    // Throws std::bad_alloc when the system has no memory.
    void* Allocate(std::size_t count);
    // Gives back a block from Allocate with the same count.
    void Release(void* block, std::size_t count) noexcept;

    // Chunks the pool holds from the system, for the tests.
    std::size_t Chunks_Held() const;

    static constexpr std::size_t Chunk_Bytes = std::size_t{2} << 20;
    // Empty chunks kept rather than handed back: a workbook built again and again (each build's rows freed
    // with its workbook) reuses their pages instead of faulting fresh ones each time.
    static constexpr std::size_t Max_Spare = 32;

  private:
    struct Chunk;
    static constexpr int No_Class = -1;
    // The size class of a block of `count` elements, or No_Class when the block is taken from the heap.
    int Class_Of(std::size_t count) const;
    Chunk* New_Chunk(int size_class);
    void Drop_Chunk(Chunk* chunk) noexcept;
    void Unlink_Partial(Chunk* chunk) noexcept;
    void Link_Partial(Chunk* chunk) noexcept;

    static constexpr int Classes = 24;
    const std::size_t element_bytes_;
    mutable std::mutex mutex_;
    Chunk* partial_[Classes] = {};            // chunks of each class with a free block
    std::size_t class_chunks_[Classes] = {};  // chunks in use of each class
    void* spare_[Max_Spare] = {};             // empty chunks kept for the next blocks of any class
    std::size_t spares_ = 0;
    std::size_t chunks_ = 0;  // chunks held, the spare ones included
};

// The allocator of a row's cells: blocks from the pool of its element type, shared by every sheet of the
// process (a row may move between sheets and workbooks).
template <class T>
class Row_Allocator {
  public:
    static_assert(alignof(T) <= 16, "the pool's blocks are aligned to 16 bytes");
    using value_type = T;
    Row_Allocator() noexcept = default;
    template <class U>
    Row_Allocator(const Row_Allocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(Pool().Allocate(n)); }
    void deallocate(T* p, std::size_t n) noexcept { Pool().Release(p, n); }

    static Row_Block_Pool& Pool() {
        // Never destroyed: a workbook held by a static object may give its rows back after the pool's
        // destructor would have run.
        static Row_Block_Pool* pool = new Row_Block_Pool(sizeof(T));
        return *pool;
    }

    template <class U>
    bool operator==(const Row_Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace workbook
