// Reading the numbers of the pile and of the computer's move, and checking
// them against every game's range.
#include "review/transcript_numbers.hpp"

#include <charconv>

#include "common/answer_value.hpp"
#include "common/rules.hpp"
#include "review/game_lines.hpp"
#include "review/shown.hpp"

// Messages are built by appending: g++ 12 at -O3 warns falsely (-Wrestrict)
// about an inlined "..." + std::string.

namespace tolp::analysis {
namespace {

using namespace game_lines;

// The largest game's pile, the largest of all.
constexpr std::int64_t LARGEST_PILE = starting_pile(LARGEST_GAME_N);

// Reads a whole number at the front of `text`: an optional minus sign and
// at least one digit, however many.
std::optional<NumberOnLine> take_number(std::string_view& text) {
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    std::size_t end = sign;
    while (end < text.size() && is_digit(text[end])) {
        ++end;
    }
    if (end == sign) {
        return std::nullopt;
    }
    NumberOnLine number{text.substr(0, end), std::nullopt};
    std::int64_t value = 0;
    if (std::from_chars(text.data(), text.data() + end, value).ec == std::errc{}) {
        number.value = value;
    }
    text.remove_prefix(end);
    return number;
}

bool take_literal(std::string_view& text, std::string_view literal) {
    if (!text.starts_with(literal)) {
        return false;
    }
    text.remove_prefix(literal.size());
    return true;
}

bool within(const NumberOnLine& number, std::int64_t smallest, std::int64_t largest) {
    return number.value && *number.value >= smallest && *number.value <= largest;
}

}  // namespace

std::optional<NumberOnLine> pile_line(std::string_view line) {
    const auto pile = take_number(line);
    return pile && line == PILE_END ? pile : std::nullopt;
}

std::optional<NumberOnLine> computer_line(std::string_view line) {
    if (!take_literal(line, COMPUTER_DEPTH) || !take_number(line) || !take_literal(line, COMPUTER_VALUE)) {
        return std::nullopt;
    }
    take_literal(line, " ");
    if (!take_number(line) || !take_literal(line, COMPUTER_TAKES)) {
        return std::nullopt;
    }
    const auto k = take_number(line);
    return k && line.empty() ? k : std::nullopt;
}

std::optional<std::string> pile_out_of_range(const NumberOnLine& pile, bool starting) {
    if (within(pile, 1, LARGEST_PILE)) {
        return std::nullopt;
    }
    if (starting) {
        return std::string("a starting pile of ").append(shown(pile.text)).append(" tolps is no game's");
    }
    if (pile.text.starts_with('-') || pile.value == 0) {
        return "the game goes on after the last tolp was taken";
    }
    return std::string("a pile of ")
        .append(shown(pile.text))
        .append(" tolps is more than any game's (")
        .append(std::to_string(LARGEST_PILE))
        .append(" at n = ")
        .append(std::to_string(LARGEST_GAME_N))
        .append(")");
}

std::optional<std::string> take_out_of_range(const NumberOnLine& take) {
    if (within(take, 1, LARGEST_GAME_N)) {
        return std::nullopt;
    }
    const std::string took = std::string("the computer took ").append(shown(take.text));
    if (take.text.starts_with('-') || take.value == 0) {
        return took + ", and every move takes at least 1";
    }
    return took + ", more than any game allows (n is at most " + std::to_string(LARGEST_GAME_N) + ")";
}

}  // namespace tolp::analysis
