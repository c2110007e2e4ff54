// The admission of a run: what solving a position will need of the machine,
// held before the solver starts against what this process may have, so
// that a run that cannot fit is refused with what it would need.
#pragma once

#include <cstdint>
#include <optional>

#include "analyze/machine.hpp"
#include "review/failure.hpp"
#include "solver/position.hpp"

namespace tolp::analysis {

// Why solving `position` of a game of size n with `threads` threads may not
// start here, if it may not: it needs more memory than `memory_limit` (the
// --memory option) or than the machine leaves this process, or more address
// space than the process may still map.
std::optional<Failure> refusal_for_memory(std::int32_t n, const Position& position, unsigned threads,
                                          std::optional<std::uint64_t> memory_limit, const Machine& machine);

}  // namespace tolp::analysis
