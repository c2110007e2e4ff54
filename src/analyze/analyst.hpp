// What solves each position a command asks about: the machine's limits
// checked first, then the solver run with the threads asked for and the
// progress line on the terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "analyze/arguments.hpp"
#include "analyze/machine.hpp"
#include "review/failure.hpp"
#include "solver/layered_solver.hpp"

namespace tolp::analysis {

class Analyst {
public:
    // `request` gives the threads (the machine's cores when it names none)
    // and the --memory limit; `seams` are the solver's seams, and `err`
    // shows the progress line.
    Analyst(const Request& request, const Machine& machine, const SolveOptions& seams, std::ostream& err);

    // Why `position` of a game of size n may not be solved here, if it may not.
    std::optional<Failure> check_memory(std::int32_t n, const Position& position) const;

    // Solves `position` of a game of size n, or says why it may not.
    std::optional<Failure> solve(std::int32_t n, const Position& position, Solution& solution);

private:
    const Request& request_;
    const Machine& machine_;
    const SolveOptions& seams_;
    std::ostream& err_;
    unsigned threads_;
};

}  // namespace tolp::analysis
