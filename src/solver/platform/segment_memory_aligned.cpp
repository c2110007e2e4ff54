// A segment's memory where the solver maps none of its own (Windows, a web
// page, and any system but Linux): the standard library's aligned
// allocation.
#include <new>

#include "solver/segments.hpp"

namespace tolp::analysis {

namespace {
#ifdef __EMSCRIPTEN__
// A web page has no huge pages to align a segment for, and an alignment of
// the segment's size would cost its heap up to a segment of padding each,
// out of the little memory a page may have: a block's alignment will do.
constexpr std::align_val_t SEGMENT_ALIGNMENT{alignof(Block)};
#else
constexpr std::align_val_t SEGMENT_ALIGNMENT{SEGMENT_BYTES};
#endif
}  // namespace

std::unique_ptr<Block, SegmentMemory> SegmentMemory::allocate() {
    return std::unique_ptr<Block, SegmentMemory>(
        static_cast<Block*>(::operator new(SEGMENT_BYTES, SEGMENT_ALIGNMENT)));
}

void SegmentMemory::operator()(Block* segment) const { ::operator delete(segment, SEGMENT_ALIGNMENT); }

}  // namespace tolp::analysis
