// The position a game reaches after some numbers are taken.
#include "solver/position.hpp"

#include "common/rules.hpp"

namespace tolp::analysis {

Position position_after(std::int32_t n, std::span<const std::int32_t> taken) {
    Position position{{}, starting_pile(n) - 1};
    std::vector<bool> gone(static_cast<std::size_t>(n) + 1, false);
    for (const std::int32_t k : taken) {
        gone[static_cast<std::size_t>(k)] = true;
        position.capacity -= k;
    }
    for (std::int32_t k = 1; k <= n; ++k) {
        if (!gone[static_cast<std::size_t>(k)]) {
            position.untaken.push_back(k);
        }
    }
    return position;
}

}  // namespace tolp::analysis
