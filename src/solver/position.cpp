// The position a game reaches after some numbers are taken.
#include "solver/position.hpp"

#include "common/by_number.hpp"
#include "common/rules.hpp"

namespace tolp::analysis {

Position position_after(std::int32_t n, std::span<const std::int32_t> taken) {
    Position position{{}, starting_pile(n) - 1};
    std::vector<bool> gone(table_size(n), false);
    for (const std::int32_t k : taken) {
        at_number(gone, k) = true;
        position.capacity -= k;
    }
    for (std::int32_t k = 1; k <= n; ++k) {
        if (!at_number(gone, k)) {
            position.untaken.push_back(k);
        }
    }
    return position;
}

}  // namespace tolp::analysis
