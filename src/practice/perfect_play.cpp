// Choosing perfect play's move, each position weighed by its verdict.
#include "practice/perfect_play.hpp"

#include <cstddef>

#include "common/by_number.hpp"

namespace tolp::analysis {
namespace {

// The smallest number not taken: a move that always exists while tolps are left.
std::int32_t smallest_left(const std::vector<bool>& taken) {
    std::size_t k = 1;
    while (k + 1 < taken.size() && taken[k]) {
        ++k;
    }
    return static_cast<std::int32_t>(k);
}

// From a lost position: every move loses, so the one that leaves the fewest
// winning replies asks most of the player.
std::optional<std::int32_t> hardest_move(std::int64_t pile, std::vector<bool> taken, Verdicts& verdicts) {
    std::optional<std::int32_t> best;
    std::size_t fewest = 0;
    for (std::int32_t k = 1; static_cast<std::size_t>(k) < taken.size() && k < pile; ++k) {
        if (at_number(taken, k)) {
            continue;
        }
        at_number(taken, k) = true;
        const auto reply = verdicts.at(pile - k, taken);
        at_number(taken, k) = false;
        if (!reply) {
            return std::nullopt;
        }
        if (!best || reply->winning_moves.size() < fewest) {
            best = k;
            fewest = reply->winning_moves.size();
        }
    }
    return best ? *best : smallest_left(taken);
}

}  // namespace

std::optional<std::int32_t> perfect_move(std::int64_t pile, const std::vector<bool>& taken,
                                         Verdicts& verdicts) {
    const auto verdict = verdicts.at(pile, taken);
    if (!verdict) {
        return std::nullopt;
    }
    if (verdict->side_to_move_wins) {
        return verdict->winning_moves.front();
    }
    return hardest_move(pile, taken, verdicts);
}

}  // namespace tolp::analysis
