// The positions a review meets, and their verdicts.
#include "review/review_positions.hpp"

#include <algorithm>
#include <numeric>

namespace tolp::analysis {

// Lists the untaken numbers below the pile, from 1 up to pile − 1 or the end of `taken`. For
// example, pile 5 with 2 taken gives untaken {1, 3, 4}, whose sum is 8, and capacity min(4, 8) =
// 4.
std::optional<Position> solvable_position(std::int64_t pile, const std::vector<bool>& taken) {
    constexpr std::size_t MOST = LARGEST_SOLVED_N;
    Position position{{}, pile - 1};
    for (std::size_t k = 1; k < taken.size() && static_cast<std::int64_t>(k) < pile; ++k) {
        if (!taken[k]) {
            // Gives up as soon as one more number than LARGEST_SOLVED_N would be added.
            if (position.untaken.size() == MOST) {
                return std::nullopt;
            }
            position.untaken.push_back(static_cast<std::int32_t>(k));
        }
    }
    const std::int64_t sum = std::accumulate(position.untaken.begin(), position.untaken.end(),
                                             std::int64_t{0});
    position.capacity = std::min(position.capacity, sum);
    return position;
}

std::optional<Verdict> Verdicts::at(std::int64_t pile, const std::vector<bool>& taken) {
    const auto position = solvable_position(pile, taken);
    if (!position) {
        return std::nullopt;  // more numbers than the solver's sets hold
    }
    PositionKey key = key_of(*position);
    // Positions beyond the solver are stored too, so they are not solved again.
    if (const auto known = known_.find(key); known != known_.end()) {
        return known->second;
    }
    // The sweep cost is counted only when a key is met for the first time.
    blocks_solved_ += sweep_blocks(*position);
    return known_.emplace(std::move(key), solve_(*position)).first->second;
}

}  // namespace tolp::analysis
