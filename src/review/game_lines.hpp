// The lines the game prints, as a transcript holds them: what the reader of
// transcripts matches, and what the longest transcript is made of.
#pragma once

#include <string_view>

namespace tolp::analysis::game_lines {

// The program's own words, typos included ("remvove"): kept byte for byte.
inline constexpr std::string_view WELCOME =
    "Welcome to Tolp 2, Pick a number between 1 and n. There are n^2/4 tolps and you take it in "
    "turns to remove a number of tolps. The catch is you can't remvove a number of tolps that has "
    "been taken before. The person to take the last tolp loses.";
inline constexpr std::string_view CHOOSE_N = "Choose n";
// "Your opponent is the computer with a time limit of 0.950000 seconds per
// move, (use command line to alter this)"
inline constexpr std::string_view OPPONENT_START = "Your opponent is the computer with a time limit of ",
                                  OPPONENT_END = " seconds per move, (use command line to alter this)";
inline constexpr std::string_view WHO_FIRST = "Who to play first <h|c>?";
inline constexpr std::string_view PILE_END = " tolps left";  // "97 tolps left"
// Printed with a blank after it, which a copy from a terminal may lose.
inline constexpr std::string_view HOW_MANY = "How many will you take?";
inline constexpr std::string_view REFUSED = "You can't do that!";
// "Computer searched to depth 3 for move of value  0 and takes 5": a value
// that is not negative is printed after a blank.
inline constexpr std::string_view COMPUTER_DEPTH = "Computer searched to depth ",
                                  COMPUTER_VALUE = " for move of value ", COMPUTER_TAKES = " and takes ";
// The results: the person lost, or the computer did.
inline constexpr std::string_view USER_LOST = "I win", COMPUTER_LOST = "You win";
inline constexpr std::string_view RETURN_TO_EXIT = "Return to exit";

}  // namespace tolp::analysis::game_lines
