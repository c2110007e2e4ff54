// The report of a review, as tolp-analyze --review prints it.
#pragma once

#include <ostream>

#include "review/review.hpp"

namespace tolp::analysis {

// The report: a header, one aligned line per move (wrapped within 80
// columns), and the first move that gave the game away.
void print_review(const Review& review, std::ostream& out);

}  // namespace tolp::analysis
