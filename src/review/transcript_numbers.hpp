// The numbers on a transcript's lines: read whatever their length, and held
// to what any game can print before anything is computed with them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolp::analysis {

// A number as a line shows it: its digits (and sign), and its value when it
// fits in 64 bits.
struct NumberOnLine {
    std::string_view text;
    std::optional<std::int64_t> value;
};

// "97 tolps left": the pile.
std::optional<NumberOnLine> pile_line(std::string_view line);

// "Computer searched to depth 3 for move of value  0 and takes 5": the 5.
std::optional<NumberOnLine> computer_line(std::string_view line);

// Why a pile line cannot be the game's, or empty: a pile is from 1 to the
// largest game's. `starting`: the line shows the pile the game starts with.
std::optional<std::string> pile_out_of_range(const NumberOnLine& pile, bool starting);

// Why the computer's take cannot be any game's, or empty: from 1 to the
// largest n.
std::optional<std::string> take_out_of_range(const NumberOnLine& take);

}  // namespace tolp::analysis
