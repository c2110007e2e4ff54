// How large a transcript can be: the longest game's, with room for what a
// terminal's scrollback holds around it. Any more is no transcript, and
// reading stops there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/rules.hpp"
#include "review/game_lines.hpp"

namespace tolp::analysis {

namespace transcript_size {

using namespace game_lines;

constexpr std::size_t LINE_END = 2;     // CR LF, as a terminal keeps it
constexpr std::size_t TAKE_DIGITS = 5;  // 46340
constexpr std::size_t PILE_DIGITS = 9;  // 536848900
constexpr std::size_t INT_DIGITS = 11;  // -2147483648: the search's depth and value
constexpr std::size_t OPENING = 1024;   // the welcome, n, the longest time limit, who moves first

// The person's move: the pile, the question with the answer echoed, and the
// blank line the game prints after it.
constexpr std::size_t PERSON_MOVE = PILE_DIGITS + PILE_END.size() + LINE_END + HOW_MANY.size() + 1 +
                                    MAX_ANSWER_LENGTH + LINE_END + LINE_END;
constexpr std::size_t COMPUTER_MOVE = COMPUTER_DEPTH.size() + INT_DIGITS + COMPUTER_VALUE.size() +
                                      INT_DIGITS + COMPUTER_TAKES.size() + TAKE_DIGITS + LINE_END;

// The most moves of any game: taking 1, 2, 3, ... in turn empties the
// largest game's pile the slowest (32 767 moves).
constexpr std::size_t most_moves() {
    std::size_t moves = 0;
    for (std::int64_t taken = 0; taken < starting_pile(LARGEST_GAME_N);
         taken += static_cast<std::int64_t>(moves)) {
        ++moves;
    }
    return moves;
}

// The longest game's transcript, each move as long as the longer of the two.
constexpr std::size_t LARGEST_GAME = OPENING + most_moves() * std::max(PERSON_MOVE, COMPUTER_MOVE);

}  // namespace transcript_size

// The most bytes a transcript may hold: the longest game's, about 2.8 MB, and
// as much again for what a copy of a terminal's scrollback holds around it
// (the shell's prompts and commands, answers refused).
inline constexpr std::size_t LARGEST_TRANSCRIPT_BYTES = 2 * transcript_size::LARGEST_GAME;

}  // namespace tolp::analysis
