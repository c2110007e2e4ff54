// Checking reviews against tolp-analyze's own answer for each position:
// the verdict every move should get, and the report's width.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "review/review.hpp"
#include "review/review_transcript.hpp"

namespace tolp::testing {

using analysis::MoveReview;
using analysis::PlayedGame;
using analysis::PlayedMove;

// What `tolp-analyze N TAKEN...` says of a position.
analysis::Verdict analyzed(std::int32_t n, const std::vector<std::int32_t>& taken);

// The verdict on taking k from the position after `taken`, from what
// tolp-analyze says of that position and of the next.
MoveReview expected_review(std::int32_t n, std::vector<std::int32_t> taken, std::int32_t k);

// A review built with the solver the command uses.
analysis::Review reviewed(const PlayedGame& game);

// The solver the command uses, for a review of any game.
analysis::SolveInGame solve_all();

// Every move's verdict is what tolp-analyze says of its position; a move
// the transcript does not show has a verdict only where every number it
// can have been agrees.
void expect_agrees_with_analyze(const analysis::Review& review);

// Every line of a report fits an 80-column terminal.
void expect_fits_80_columns(const std::string& report);

inline PlayedMove one_of(std::int32_t smallest, std::int32_t largest) { return {smallest, largest}; }
inline PlayedMove taking(std::int32_t k) { return PlayedMove::taking(k); }

}  // namespace tolp::testing
