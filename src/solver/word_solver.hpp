// Solving the inner moves of one word of a block, 64 positions at once: the
// first four inner numbers through a table of every case of a cube, the 5th
// and 6th a quarter of the word at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolp::analysis {

// Solves a cube of four inner numbers (16 positions) given, for each
// position, whether it is already won by a move outside the cube: a
// position is won when that says so or some move inside the cube leads to a
// lost position. Indexed by the 16 outside bits.
const std::vector<std::uint16_t>& cube_solutions();

// Solves the 64 positions of one word (the first six inner numbers) given
// which of them are already won from outside it; `cube` is cube_solutions().
// Bits 4 and 5 of a position, the 5th and 6th inner numbers, choose its
// quarter. Quarter 3 (both taken) has no move into another quarter and is
// solved first; taking the 5th from quarter 2, or the 6th from quarter 1,
// leads into quarter 3, so those two come next; quarter 0 moves into 1 and
// 2 and comes last. A position is won from outside its quarter when the
// position that such a move reaches is lost.
inline std::uint64_t solve_word(std::uint64_t outside, const std::vector<std::uint16_t>& cube) {
    const auto quarter = [](std::uint64_t bits) { return static_cast<std::size_t>(bits & 0xffff); };
    const std::uint64_t q3 = cube[quarter(outside >> 48)];
    const std::uint64_t q2 = cube[quarter((outside >> 32) | ~q3)];
    const std::uint64_t q1 = cube[quarter((outside >> 16) | ~q3)];
    const std::uint64_t q0 = cube[quarter(outside | ~q1 | ~q2)];
    return q3 << 48 | q2 << 32 | q1 << 16 | q0;
}

}  // namespace tolp::analysis
