// Working out the sweep's tables from the position.
#include "solver/sweep_tables.hpp"

#include <algorithm>
#include <bit>

#include "common/by_number.hpp"
namespace tolp::analysis {

SweepTables::SweepTables(const Position& position) : capacity(position.capacity) {
    const auto& numbers = position.untaken;
    const std::size_t inner = inner_count(position);
    // Missing inner numbers weigh more than the capacity: never legal.
    std::array<std::int64_t, INNER> inner_value{};
    inner_value.fill(capacity + 1);
    std::copy_n(numbers.begin(), inner, inner_value.begin());
    std::copy_n(numbers.begin(), inner, inner_number.begin());
    outer.assign(numbers.begin() + static_cast<std::ptrdiff_t>(inner), numbers.end());
    for (std::size_t byte = 0; byte < MASK_BYTES; ++byte) {
        for (std::size_t bits = 0; bits < BYTE_VALUES; ++bits) {
            for (std::size_t i = 0; i < 8; ++i) {
                if (((bits >> i) & 1) != 0 && 8 * byte + i < outer.size()) {
                    byte_sums[byte][bits] += outer[8 * byte + i];
                }
            }
        }
    }

    for (std::uint32_t s = 0; s < POSITIONS; ++s) {
        for (std::size_t i = 0; i < INNER; ++i) {
            if ((s >> i) & 1) {
                inner_sum[s] += inner_value[i];
            }
        }
    }
    // Masks of the inner subsets that do not fit in r, for each r up to
    // the largest sum that any legal subset reaches.
    std::int64_t largest_r = 0;
    for (const std::int64_t sum : inner_sum) {
        if (sum <= capacity) {
            largest_r = std::max(largest_r, sum);
        }
    }
    illegal.resize(table_size(largest_r));
    legal_count.resize(illegal.size());
    for (std::size_t r = 0; r < illegal.size(); ++r) {
        for (std::uint32_t s = 0; s < POSITIONS; ++s) {
            if (inner_sum[s] > static_cast<std::int64_t>(r)) {
                illegal[r].word[s / BITS_PER_WORD] |= std::uint64_t{1} << (s % BITS_PER_WORD);
            }
        }
        for (const std::uint64_t w : illegal[r].word) {
            legal_count[r] += BITS_PER_WORD - static_cast<std::uint64_t>(std::popcount(w));
        }
    }
}

}  // namespace tolp::analysis
