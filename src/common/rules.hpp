// The rules that both programs and their tests share: the largest game,
// the starting pile, and how much of a line one answer holds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolp {

// The tolps on the table at the start of a game of size n: n*n/4, rounded
// toward zero. n*n must fit in 32 bits (|n| up to 46340).
constexpr std::int32_t starting_pile(std::int32_t n) { return n * n / 4; }

// The largest n whose starting pile, n*n/4, is computed without overflowing
// 32 bits.
inline constexpr std::int32_t LARGEST_GAME_N = 46340;

// The most characters one answer holds; the rest of a longer line forms the
// next answer.
inline constexpr std::size_t MAX_ANSWER_LENGTH = 9;

}  // namespace tolp
