// A review of a played game: the verdict of perfect play on every move, and
// the first move that gave the game away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "review/played_game.hpp"
#include "review/review_positions.hpp"
#include "solver/layered_solver.hpp"

namespace tolp::analysis {

// Why `moves` cannot be a game of n, or empty: each number from 1..n at
// most once, and no move after the one that took the last tolp.
std::optional<std::string> check_moves(std::int32_t n, const std::vector<std::int32_t>& moves);

struct MoveReview {
    enum class Kind {
        keeps_win,      // a won position stays won
        gives_away,     // a won position is thrown away; `moves` would have won
        already_lost,   // every move lost here; `moves` are the other side's winning replies
        takes_last,     // the position was lost and this move took the last tolp
        beyond,         // the position is beyond the solver
        not_known,      // the move is not known and its verdict depends on it;
                        // `moves` are the numbers it could have been that keep the win
        too_many_ways,  // the move is not known, and solving each number it could
                        // have been would cost more than the game's own positions
    };
    Kind kind;
    std::optional<std::int64_t> pile;  // before the move; empty when an unknown move came before
    PlayedMove move;
    bool took_last;  // the move took the last tolp
    std::vector<std::int32_t> moves;
};

struct Review {
    PlayedGame game;
    std::vector<MoveReview> moves;
    std::optional<bool> first_mover_wins;      // with perfect play from the start; empty when beyond
    std::optional<std::size_t> first_mistake;  // index of the first move that gave the game away
    bool over = false;                         // the last move took the last tolp
};

// Reviews `game` (whose moves follow the rules), solving each position once.
// Past a move not known, every way the game may have gone is reviewed, unless
// that costs more than the game's own positions.
Review review_game(const PlayedGame& game, const SolveStep& solve);

}  // namespace tolp::analysis
