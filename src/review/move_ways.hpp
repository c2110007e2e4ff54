// The ways a game may have gone where its transcript does not show a move:
// each number the move can have been, and what reviewing every way would
// cost against what the game's own positions cost.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "review/played_game.hpp"
#include "review/review_positions.hpp"

namespace tolp::analysis {

// Where a game stands: the numbers taken and the tolps left.
struct Walk {
    std::vector<bool> taken;
    std::int64_t pile;
};

// Calls `visit` with every way that `moves`, made from `walk`, may have
// gone: each move not known replaced by one number it can have been
// (untaken before it, and not taken by a later move), while `visit` says to
// go on. `line` holds the numbers chosen so far (empty at the start).
void each_line(std::span<const PlayedMove> moves, const Walk& walk, std::vector<std::int32_t>& line,
               const std::function<bool(const std::vector<std::int32_t>&)>& visit);

// Whether reviewing every way that `moves` may have gone from `walk` costs
// no more than the game's own positions: those solved so far, and one way's.
// Alike positions count once, and those already solved not at all; below a
// small allowance, any game is reviewed whole.
bool ways_within_reach(std::span<const PlayedMove> moves, const Walk& walk, const Verdicts& verdicts);

}  // namespace tolp::analysis
