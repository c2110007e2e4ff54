// Text from outside (an argument, a path, a line of a transcript) as every
// message of tolp-analyze repeats it: escaped and cut short, so that nothing
// it holds can steer or flood the terminal that shows the message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolp::analysis {

// How many characters of outside text a message shows: of an argument or a
// line, and of a path, which takes more of its length to recognise.
inline constexpr std::size_t SHOWN_CHARACTERS = 40;
inline constexpr std::size_t SHOWN_PATH_CHARACTERS = 120;

// `text` with every byte that is not part of a printable UTF-8 character
// written as \xHH: control characters (C0, DEL and C1), bytes of malformed
// UTF-8, and the characters that reorder or hide the text around them.
// After `longest` characters (an escaped byte counts as one), the rest is
// left out and "…" ends the text.
std::string shown(std::string_view text, std::size_t longest = SHOWN_CHARACTERS);

// A line of outside text shown, between double quotes.
std::string quoted(std::string_view line);

}  // namespace tolp::analysis
