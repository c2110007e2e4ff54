// Tables indexed directly by a game's numbers: entry k belongs to number k
// and entry 0 to none, so the numbers 1..n take n + 1 entries. The one
// place where a number (or any count known not to be negative) becomes an
// index: the flags of the numbers taken, the values of the moves, the masks
// of each r.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolp {

// The entries of a table indexed by 0..largest.
constexpr std::size_t table_size(std::int64_t largest) { return static_cast<std::size_t>(largest) + 1; }

// Entry k of `table`, for k from 0 to its last index.
template <class Table>
constexpr decltype(auto) at_number(Table& table, std::int64_t k) {
    return table[static_cast<std::size_t>(k)];
}

}  // namespace tolp
