// A segment's memory in a web page: a block of the WebAssembly module's own
// heap. A page has no huge pages to align it for, and an alignment of the
// segment's size would cost the heap up to a segment's worth of padding
// each, out of the little memory a page may have.
#include <new>

#include "solver/segments.hpp"

namespace tolp::analysis {

namespace {
constexpr std::align_val_t BLOCK_ALIGNMENT{alignof(Block)};
}  // namespace

std::unique_ptr<Block, SegmentMemory> SegmentMemory::allocate() {
    return std::unique_ptr<Block, SegmentMemory>(
        static_cast<Block*>(::operator new(SEGMENT_BYTES, BLOCK_ALIGNMENT)));
}

void SegmentMemory::operator()(Block* segment) const { ::operator delete(segment, BLOCK_ALIGNMENT); }

}  // namespace tolp::analysis
