// Reading a practice's answer, each refusal with its reason.
#include "practice/practice_answer.hpp"

#include <algorithm>

#include "common/answer_value.hpp"
#include "review/shown.hpp"

namespace tolp::analysis {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_control(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

PracticeAnswer refused(std::string reason) { return {PracticeAnswer::Kind::refused, 0, std::move(reason)}; }

// An answer shown between single quotes. Built by appending: g++ 12 at -O3
// warns falsely (-Wrestrict) about an inlined "'" + std::string.
std::string in_quotes(std::string_view text) {
    std::string out = "'";
    return out.append(shown(text)).append("'");
}

// What the question wants, after a refusal's reason.
std::string wanted(std::int32_t n) {
    return "type a number from 1 to " + std::to_string(n) + ", or ? for the winning moves";
}

}  // namespace

PracticeAnswer read_practice_answer(std::string_view line, std::int32_t n) {
    if (line.size() > LONGEST_PRACTICE_ANSWER) {
        return refused("That answer is too long: " + wanted(n) + ".");
    }
    if (std::any_of(line.begin(), line.end(), is_control)) {
        return refused(in_quotes(line) + " holds a control character: " + wanted(n) + ".");
    }
    const std::string_view text = trimmed(line);
    if (text.empty()) {
        return refused("No answer: " + wanted(n) + ".");
    }
    if (text == "?") {
        return {PracticeAnswer::Kind::show_winning, 0, {}};
    }
    const std::string_view digits = text.substr(text.front() == '-' || text.front() == '+' ? 1 : 0);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit)) {
        return refused(in_quotes(text) + " is not a number: " + wanted(n) + ".");
    }
    // The value saturates, so a number too long for 32 bits is out of range too.
    const std::int32_t value = answer_value(digits);
    if (text.front() == '-' || value < 1 || value > n) {
        return refused(shown(text) + " is not a number from 1 to " + std::to_string(n) + ".");
    }
    return {PracticeAnswer::Kind::number, value, {}};
}

}  // namespace tolp::analysis
