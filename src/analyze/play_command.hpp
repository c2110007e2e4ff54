// `tolp-analyze --play N [TAKEN]...`: a practice of the position against
// perfect play, at the terminal, one typed line at a time.
#pragma once

#include <cstdio>
#include <optional>
#include <ostream>

#include "analyze/analyst.hpp"
#include "analyze/arguments.hpp"
#include "review/failure.hpp"

namespace tolp::analysis {

// Plays the position that `request` names against perfect play, reading the
// player's lines from `in` and writing the dialogue to `out`. A position
// beyond the solver or the machine is refused before anything is written,
// as N [TAKEN]... refuses it. The end of input ends the practice; a read
// that fails is reported (CANNOT_RUN).
std::optional<Failure> play(const Request& request, Analyst& analyst, std::FILE* in, std::ostream& out);

}  // namespace tolp::analysis
