// The table of every cube's solution, made once per process.
#include "solver/word_solver.hpp"

namespace tolp::analysis {

const std::vector<std::uint16_t>& cube_solutions() {
    static const std::vector<std::uint16_t> table = [] {
        std::vector<std::uint16_t> solved(1 << 16);
        for (std::uint32_t outside = 0; outside < (1u << 16); ++outside) {
            std::uint32_t won = 0;
            // Counting s down from 15 solves every child before its parent: setting a bit that s
            // lacks always gives a larger index, so `won` already holds that child's result.
            for (std::uint32_t s = 16; s-- > 0;) {
                bool wins = ((outside >> s) & 1) != 0;
                for (std::uint32_t a = 0; a < 4 && !wins; ++a) {
                    const std::uint32_t child = s | (1u << a);
                    // child equals s when bit a is already set in s, which is no move; otherwise s
                    // wins when that child is lost.
                    wins = child != s && ((won >> child) & 1) == 0;
                }
                won |= std::uint32_t{wins} << s;
            }
            solved[outside] = static_cast<std::uint16_t>(won);
        }
        return solved;
    }();
    return table;
}

}  // namespace tolp::analysis
