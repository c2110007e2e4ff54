// A position of the solver: the numbers still untaken and how many of them
// may be taken in all, and the position a game of n reaches.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tolp::analysis {

// A position: the numbers not yet taken, and how many of them may still be
// taken in total without taking the last tolp (the pile minus 1).
struct Position {
    std::vector<std::int32_t> untaken;  // ascending
    std::int64_t capacity;              // at least 0
};

// The position of a game with numbers 1..n after `taken` are gone; the
// starting pile minus their sum must be at least 1.
Position position_after(std::int32_t n, std::span<const std::int32_t> taken);

}  // namespace tolp::analysis
