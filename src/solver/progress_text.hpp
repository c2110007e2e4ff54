// The progress of a sweep as one short line of text, the same wherever it
// is shown: on a terminal by tolp-analyze, and in the web page's review.
#pragma once

#include <cstdint>
#include <string>

#include "solver/layered_solver.hpp"

namespace tolp::analysis {

// "n = 30: layer 12/24,  37%, 5 s": the game, the layer being swept, how
// much of it is done and the seconds the run has taken; at most 39
// characters, so that it never wraps on any usual terminal.
std::string progress_text(std::int32_t n, const Progress& progress, double seconds);

}  // namespace tolp::analysis
