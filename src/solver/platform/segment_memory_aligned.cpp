// A segment's memory where the solver maps none of its own (Windows, and
// any system but Linux): the standard library's aligned allocation.
#include <new>

#include "solver/segments.hpp"

namespace tolp::analysis {

namespace {
constexpr std::align_val_t SEGMENT_ALIGNMENT{SEGMENT_BYTES};
}  // namespace

std::unique_ptr<Block, SegmentMemory> SegmentMemory::allocate() {
    return std::unique_ptr<Block, SegmentMemory>(
        static_cast<Block*>(::operator new(SEGMENT_BYTES, SEGMENT_ALIGNMENT)));
}

void SegmentMemory::operator()(Block* segment) const { ::operator delete(segment, SEGMENT_ALIGNMENT); }

}  // namespace tolp::analysis
