// A segment's memory on Linux: mapped directly, aligned to its size, with
// the advice to back it with huge pages.
#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "common/arithmetic.hpp"
#include "solver/segments.hpp"

namespace tolp::analysis {

// Twice the segment is mapped, then all but an aligned segment within it is
// unmapped again. (An aligned operator new would keep the whole twice
// mapped, doubling the address space a run needs.)
std::unique_ptr<Block, SegmentMemory> SegmentMemory::allocate() {
    constexpr std::size_t bytes = SEGMENT_BYTES;
    void* mapped = mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = ceiling_division<std::uintptr_t>(start, bytes) * bytes;
    if (aligned > start) {
        munmap(mapped, aligned - start);
    }
    if (const std::uintptr_t tail = start + 2 * bytes - (aligned + bytes); tail > 0) {
        munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    }
    void* memory = reinterpret_cast<void*>(aligned);
    madvise(memory, bytes, MADV_HUGEPAGE);  // a hint; without it, small pages
    return std::unique_ptr<Block, SegmentMemory>(static_cast<Block*>(memory));
}

void SegmentMemory::operator()(Block* segment) const { munmap(segment, SEGMENT_BYTES); }

}  // namespace tolp::analysis
