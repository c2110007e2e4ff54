// The tables a sweep reads for every block, worked out once from the
// position: the inner numbers and the sums of their subsets, the outer
// numbers and the sums of their sets a mask byte at a time, and for each r
// the inner subsets that fit in it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/blocks.hpp"
#include "solver/colex.hpp"
#include "solver/position.hpp"

namespace tolp::analysis {

// The sum of X is looked up a byte of its mask at a time.
inline constexpr std::size_t MASK_BYTES = (MAX_OUTER + 7) / 8;
inline constexpr std::size_t BYTE_VALUES = 256;
inline constexpr std::uint32_t BYTE_MASK = BYTE_VALUES - 1;

struct SweepTables {
    explicit SweepTables(const Position& position);

    // What the outer set `mask` leaves of the capacity for inner numbers.
    std::int64_t r_of(std::uint32_t mask) const {
        std::int64_t r = capacity;
        for (std::size_t byte = 0; byte < MASK_BYTES; ++byte) {
            r -= byte_sums[byte][(mask >> (8 * byte)) & BYTE_MASK];
        }
        return r;
    }

    std::int64_t capacity;
    std::array<std::int32_t, INNER> inner_number{};                             // 0 where there is none
    std::vector<std::int32_t> outer;                                            // ascending
    std::array<std::array<std::int64_t, BYTE_VALUES>, MASK_BYTES> byte_sums{};  // sums of X by mask byte
    std::array<std::int64_t, POSITIONS> inner_sum{};  // by inner subset; a missing number weighs too much
    std::vector<Block> illegal;                       // by r: the inner subsets that do not fit
    std::vector<std::uint64_t> legal_count;           // by r: the inner subsets that do
};

}  // namespace tolp::analysis
