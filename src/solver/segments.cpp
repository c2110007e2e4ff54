// The process's cache of segments, a sweep's pool, and the layers built
// from them.
#include "solver/segments.hpp"

#include <algorithm>

namespace tolp::analysis {

Block* SegmentCache::take() {
    const std::lock_guard lock(mutex_);
    if (free_.empty()) {
        // Both reserves come before allocate_, so a throw there leaves both vectors unchanged;
        // free_ then has room for every owned segment, so give_back's push_back never needs to
        // grow it.
        owned_.reserve(owned_.size() + 1);  // nothing to undo if the allocation below fails
        free_.reserve(owned_.size() + 1);   // nor when the segment comes back
        owned_.push_back(allocate_());
        return owned_.back().get();
    }
    // Freed segments are reused last in, first out.
    Block* segment = free_.back();
    free_.pop_back();
    return segment;
}

void SegmentCache::give_back(Block* segment) {
    const std::lock_guard lock(mutex_);
    free_.push_back(segment);
}

SegmentCache& segment_cache() {
    static SegmentCache cache;
    return cache;
}

Block* SegmentPool::take() {
    // The cache's own lock guards the taking; this mutex guards only held_ and peak_, the most
    // segments held at once.
    Block* segment = cache_.take();
    const std::lock_guard lock(mutex_);
    peak_ = std::max(peak_, ++held_);
    return segment;
}

void SegmentPool::give_back(Block* segment) {
    cache_.give_back(segment);
    const std::lock_guard lock(mutex_);
    --held_;
}

Layer::Layer(SegmentPool& pool, std::uint64_t sets) : pool_(pool), segments_(segments_for(sets)) {}

Block& Layer::for_writing(std::uint64_t rank) {
    std::atomic<Block*>& slot = segments_[segment_of(rank)];
    // The acquire load skips the mutex once a segment is published; under the lock the slot is
    // read again, so two threads writing into one segment take only one segment between them.
    Block* segment = slot.load(std::memory_order_acquire);
    if (segment == nullptr) {
        const std::lock_guard lock(mutex_);
        segment = slot.load(std::memory_order_relaxed);
        if (segment == nullptr) {
            segment = pool_.take();
            slot.store(segment, std::memory_order_release);
        }
    }
    return segment[rank % SEGMENT_BLOCKS];
}

void Layer::release_below(std::size_t end) {
    const std::lock_guard lock(mutex_);
    // released_ only grows and is clamped to the segment count, and exchange leaves null behind,
    // so each segment goes back at most once and unwritten slots are skipped.
    for (; released_ < std::min(end, segments_.size()); ++released_) {
        if (Block* segment = segments_[released_].exchange(nullptr)) {
            pool_.give_back(segment);
        }
    }
}

}  // namespace tolp::analysis
