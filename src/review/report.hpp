// The report of a review, as tolp-analyze --review prints it.
#pragma once

#include <ostream>

#include "review/review.hpp"

namespace tolp::analysis {

// The report: a header, one aligned line per move (wrapped within 80
// columns), the first move that gave the game away, and the command that
// plays its position again against perfect play.
void print_review(const Review& review, std::ostream& out);

}  // namespace tolp::analysis
