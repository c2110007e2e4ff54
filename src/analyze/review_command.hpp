// `tolp-analyze --review`: a played game from its transcript or its moves,
// reviewed with perfect play.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "review/failure.hpp"
#include "review/review_transcript.hpp"

namespace tolp::analysis {

// Reviews the game that `operands` give: [FILE] (`standard_input` when
// absent or "-"), or with `as_moves` N K1 K2 ... Writes nothing to `out`
// unless the whole review succeeds; else says why (CANNOT_RUN when the
// transcript cannot be read, BAD_INPUT when it or the moves are no game).
std::optional<Failure> run_review(std::span<const std::string_view> operands, bool as_moves,
                                  std::FILE* standard_input, const SolveInGame& solve, std::ostream& out);

}  // namespace tolp::analysis
