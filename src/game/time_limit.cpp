// The time-limit grammar: the longest prefix that forms a decimal number is
// gathered in a canonical form of bounded length and converted, correctly
// rounded, by strtod.
#include "game/time_limit.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/answer_value.hpp"

namespace tolp {
namespace {

bool is_exponent_letter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

// A double is decided by its first 768 significant digits and whether any
// digit after them is nonzero. Keeping this many, plus one "sticky" digit
// that stands for all the rest, gives the same rounding as the whole text
// without relying on how many digits a C library's strtod accepts.
constexpr std::size_t KEPT_DIGITS = 800;

// Far beyond any double's exponent, yet safe from overflow when added up.
constexpr std::int64_t EXPONENT_CAP = 1'000'000'000;

// The character at `k`, or NUL past the end.
char at(std::string_view text, std::size_t k) { return k < text.size() ? text[k] : '\0'; }

// A decimal number as it is read: 0.<significant> times ten to the power
// point_at.
struct Decimal {
    std::string significant;
    bool dropped_nonzero = false;
    std::int64_t point_at = 0;
    std::size_t digit_count = 0;
};

// Reads the digits from text[i] on into `number`, before the decimal point
// or after it; `i` ends past them.
void take_digits(std::string_view text, std::size_t& i, bool before_point, Decimal& number) {
    for (; is_digit(at(text, i)); ++i, ++number.digit_count) {
        const char d = text[i];
        if (number.significant.empty() && d == '0') {
            if (!before_point) {
                --number.point_at;  // a leading zero after the point only shifts it
            }
            continue;
        }
        if (before_point) {
            number.point_at = std::min(number.point_at + 1, EXPONENT_CAP);
        }
        if (number.significant.size() < KEPT_DIGITS) {
            number.significant += d;
        } else {
            number.dropped_nonzero = number.dropped_nonzero || d != '0';
        }
    }
}

// The exponent after the letter at text[i]: an optional sign and digits,
// capped. A letter without digits is not part of the number: 0.
std::int64_t exponent_after(std::string_view text, std::size_t i) {
    std::size_t j = i + 1;
    const bool negative = at(text, j) == '-';
    if (is_sign(at(text, j))) {
        ++j;
    }
    std::int64_t exponent = 0;
    const std::size_t first_digit = j;
    for (; is_digit(at(text, j)); ++j) {
        exponent = std::min(exponent * 10 + (text[j] - '0'), EXPONENT_CAP);
    }
    if (j == first_digit) {
        return 0;
    }
    return negative ? -exponent : exponent;
}

}  // namespace

double read_time_limit(std::string_view text) {
    std::size_t i = 0;
    while (is_space(at(text, i))) {
        ++i;
    }
    const bool negative = at(text, i) == '-';
    if (is_sign(at(text, i))) {
        ++i;
    }
    Decimal number;
    take_digits(text, i, true, number);
    if (at(text, i) == '.') {
        ++i;
        take_digits(text, i, false, number);
    }
    if (number.digit_count == 0) {
        return 0.0;
    }
    if (is_exponent_letter(at(text, i))) {
        number.point_at += exponent_after(text, i);
    }
    if (number.significant.empty()) {
        return negative ? -0.0 : 0.0;
    }
    if (number.dropped_nonzero) {
        number.significant += '1';
    }
    const std::string canonical = std::string(negative ? "-0." : "0.") + number.significant + "e" +
                                  std::to_string(number.point_at);
    return std::strtod(canonical.c_str(), nullptr);
}

}  // namespace tolp
