// The positions a review meets: found from the numbers taken and the pile,
// known by what they are rather than by how the game reached them, each
// solved once, with a tally of what solving them cost.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "solver/layered_solver.hpp"

namespace tolp::analysis {

// Solves a position for the review: its verdict, or empty when it is
// beyond the solver (more memory than the run may have).
using SolveStep = std::function<std::optional<Verdict>(const Position&)>;

// The position before a move with `pile` tolps left, as the solver sees it,
// or empty when it holds more numbers than the solver's sets (the search for
// them then stops there). Only the untaken numbers smaller than the pile can
// be taken without taking the last tolp, so only they make up the position,
// whatever n is; and a capacity above their sum lets every set be taken, as
// that sum does, so it is lowered to the sum: positions that are the same
// game are one, however the game reached them.
std::optional<Position> solvable_position(std::int64_t pile, const std::vector<bool>& taken);

// What a position is, for telling alike positions apart from others.
using PositionKey = std::pair<std::vector<std::int32_t>, std::int64_t>;
inline PositionKey key_of(const Position& position) { return {position.untaken, position.capacity}; }

// Verdicts of the positions met, each solved once.
class Verdicts {
public:
    explicit Verdicts(const SolveStep& solve) : solve_(solve) {}

    // The verdict of the position before a move with `pile` tolps left;
    // empty when it is beyond the solver.
    std::optional<Verdict> at(std::int64_t pile, const std::vector<bool>& taken);

    bool known(const Position& position) const { return known_.contains(key_of(position)); }

    // The blocks that the positions solved so far took (sweep_blocks).
    std::uint64_t blocks_solved() const { return blocks_solved_; }

private:
    const SolveStep& solve_;
    std::map<PositionKey, std::optional<Verdict>> known_;
    std::uint64_t blocks_solved_ = 0;
};

}  // namespace tolp::analysis
