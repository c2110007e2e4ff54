// The commands of tolp-analyze: who wins a position, the table of first
// moves, and the review of a played game.
#pragma once

#include <optional>
#include <ostream>

#include "analyze/analyst.hpp"
#include "analyze/arguments.hpp"
#include "review/failure.hpp"

namespace tolp::analysis {

// N [TAKEN]...: who wins the position with best play, and the winning moves.
std::optional<Failure> analyze_position(const Request& request, Analyst& analyst, std::ostream& out);

// --table MAX: who wins each game from the start, for n = 2..MAX.
std::optional<Failure> print_table(const Request& request, Analyst& analyst, std::ostream& out);

// --review [FILE], --review --moves N K1 K2...: the verdict on every move.
std::optional<Failure> review(const Request& request, Analyst& analyst, std::ostream& out);

}  // namespace tolp::analysis
