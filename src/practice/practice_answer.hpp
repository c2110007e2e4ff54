// One line typed at the practice's question, read: a number to take, a
// request for the winning moves, or the one-line reason it is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolp::analysis {

// The longest answer read; a longer line is refused as too long, and its
// reader need keep no more than one byte past this.
inline constexpr std::size_t LONGEST_PRACTICE_ANSWER = 64;

struct PracticeAnswer {
    enum class Kind { number, show_winning, refused };
    Kind kind;
    std::int32_t number = 0;  // for Kind::number: from 1 to n
    std::string reason;       // for Kind::refused: one line, outside text shown escaped
};

// `line` (without its line feed) read as an answer in a game with numbers
// 1..n: a number from 1 to n, or "?", each with blanks around it allowed.
PracticeAnswer read_practice_answer(std::string_view line, std::int32_t n);

}  // namespace tolp::analysis
