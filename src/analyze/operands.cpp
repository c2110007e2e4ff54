// Reading N, MAX and the taken numbers, each refused with the reason.
#include "analyze/operands.hpp"

#include <algorithm>
#include <string>

#include "analyze/whole_number.hpp"
#include "common/answer_value.hpp"
#include "common/rules.hpp"
#include "review/shown.hpp"
#include "solver/layered_solver.hpp"

namespace tolp::analysis {
namespace {

// Decimal digits with an optional minus sign: a number, whatever its size.
bool is_integer(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

Failure not_a_number(std::string_view text) {
    // Appended rather than "'" + std::string(text): g++ 12 at -O3 warns
    // falsely (-Wrestrict) about the inlined insertion at the front.
    std::string reason = "'";
    return bad_arguments(reason.append(shown(text)).append("' is not a number"));
}

}  // namespace

// Reads N or MAX into `n`.
std::optional<Failure> read_game_size(std::string_view text, const char* what, std::int32_t& n) {
    const std::string range = std::string(what) + " is from 2 to " + std::to_string(LARGEST_SOLVED_N);
    const auto value = whole_number<std::int32_t>(text);
    if (!value && is_integer(text)) {
        return bad_arguments(shown(text) + " is out of range; " + range);
    }
    if (!value) {
        return not_a_number(text);
    }
    if (*value < 2 || *value > LARGEST_SOLVED_N) {
        return bad_arguments(std::string(what) + " must be from 2 to " + std::to_string(LARGEST_SOLVED_N) +
                             ", not " + shown(text));
    }
    n = *value;
    return {};
}

// Reads the taken numbers of a game with numbers 1..n into `taken`.
std::optional<Failure> read_taken(std::span<const std::string_view> texts, std::int32_t n,
                                  std::vector<std::int32_t>& taken) {
    for (const std::string_view text : texts) {
        const auto m = whole_number<std::int32_t>(text);
        if (!m && !is_integer(text)) {
            return not_a_number(text);
        }
        if (!m || *m < 1 || *m > n) {
            return bad_arguments("taken number " + shown(text) + " is outside 1.." + std::to_string(n));
        }
        if (std::find(taken.begin(), taken.end(), *m) != taken.end()) {
            return bad_arguments("taken number " + shown(text) + " is given twice");
        }
        taken.push_back(*m);
    }
    return {};
}

std::optional<Failure> read_position(std::span<const std::string_view> operands, std::int32_t& n,
                                     std::vector<std::int32_t>& taken) {
    if (operands.empty()) {
        return bad_arguments("no position given");
    }
    if (auto refusal = read_game_size(operands[0], "N", n)) {
        return refusal;
    }
    if (auto refusal = read_taken(operands.subspan(1), n, taken)) {
        return refusal;
    }
    std::int64_t pile = starting_pile(n);
    for (const std::int32_t k : taken) {
        pile -= k;
    }
    if (pile <= 0) {
        return bad_arguments("the numbers taken leave no tolps (pile " + std::to_string(pile) +
                             "): the game is over");
    }
    return {};
}

}  // namespace tolp::analysis
