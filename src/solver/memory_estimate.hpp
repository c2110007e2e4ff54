// What solving a position will need of the machine, worked out before the
// sweep starts, so that a run that cannot fit is refused instead of failing
// half-way.
#pragma once

#include <cstdint>

#include "solver/position.hpp"

namespace tolp::analysis {

// What solving a position needs of the machine at its peak: resident memory
// (the segments it holds, worked out set by set from where the sweep gives
// them back, and its tables) and address space (that, and what each thread
// maps of its own).
struct MemoryNeed {
    std::uint64_t resident;
    std::uint64_t address_space;
};
MemoryNeed memory_needed(const Position& position, unsigned threads);

}  // namespace tolp::analysis
