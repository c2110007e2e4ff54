// Solving a position in the web page: within the memory the page gives the
// solver, on one thread, with the solver's progress posted to the page, for
// the review and the practice alike.
#pragma once

#include <cstdint>
#include <optional>

#include "solver/layered_solver.hpp"

namespace tolp::analysis {

// Solves each position within `memory_limit` bytes on one thread, showing
// the solver's progress; a position that would need more is beyond the
// solver, as it is for `tolp-analyze --threads 1 --memory SIZE`.
class PageSolver {
public:
    explicit PageSolver(std::uint64_t memory_limit) : memory_limit_(memory_limit) {}

    std::optional<Verdict> operator()(std::int32_t n, const Position& position) const;

private:
    std::uint64_t memory_limit_;
};

}  // namespace tolp::analysis
