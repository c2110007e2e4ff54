// The game's lines, known by their own words.
#include "review/game_line.hpp"

#include "review/game_lines.hpp"
#include "review/transcript_numbers.hpp"

namespace tolp::analysis {

using namespace game_lines;

// Lines that begin like these count even when their tails are damaged; the rest must match whole,
// and a pile line is tried last.
bool is_game_line(std::string_view line) {
    for (const std::string_view start : {OPPONENT_START, WHO_FIRST, HOW_MANY, COMPUTER_DEPTH}) {
        if (line.starts_with(start)) {
            return true;
        }
    }
    for (const std::string_view whole :
         {WELCOME, CHOOSE_N, REFUSED, USER_LOST, COMPUTER_LOST, RETURN_TO_EXIT}) {
        if (line == whole) {
            return true;
        }
    }
    return pile_line(line).has_value();
}

}  // namespace tolp::analysis
