// Perfect play's move in a practice: from a won position a move that keeps
// the win; from a lost one the move that makes the player's task hardest.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "review/review_positions.hpp"

namespace tolp::analysis {

// The move of perfect play with `pile` tolps left and the numbers `taken`
// (a flag for each of 0..n) gone, or empty when a position it weighs is
// beyond the solver. From a won position: the smallest winning move. From
// a lost one: of the moves that leave tolps, the one that leaves the player
// the fewest winning replies (the smallest such number, where several do);
// the smallest number left when every move takes the last tolp.
std::optional<std::int32_t> perfect_move(std::int64_t pile, const std::vector<bool>& taken,
                                         Verdicts& verdicts);

}  // namespace tolp::analysis
