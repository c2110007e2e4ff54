// The echoed stream of typed text, erasures undone, cut into answers.
#include "review/echoed_answers.hpp"

#include <algorithm>

#include "common/rules.hpp"

namespace tolp::analysis {

void EchoedInput::after_question(std::size_t line, std::string_view echo) {
    type(echo, line);
    open_line_ = line;
}

void EchoedInput::echo_line(std::size_t line, std::string_view echo) {
    if (open_line_) {
        type("\n", *open_line_);
    }
    type(echo, line);
    open_line_ = line;
}

void EchoedInput::type(std::string_view text, std::size_t line) {
    for (const char c : text) {
        if (c != '\b') {
            typed_.push_back(c);
            lines_.push_back(line);
        } else if (!typed_.empty() && typed_.back() != '\n') {
            // A terminal erases a character as backspace, blank, backspace
            // (the blank goes with the second), but never one of a line that
            // the game may have read.
            typed_.pop_back();
            lines_.pop_back();
        }
    }
}

std::optional<EchoedAnswer> EchoedInput::next_answer() {
    if (read_ >= typed_.size()) {
        return std::nullopt;
    }
    const std::size_t start = read_;
    const auto first = typed_.begin() + static_cast<std::ptrdiff_t>(start);
    const auto last = first + static_cast<std::ptrdiff_t>(std::min(typed_.size() - start, MAX_ANSWER_LENGTH));
    const auto feed = std::find(first, last, '\n');
    read_ = static_cast<std::size_t>((feed == last ? last : feed + 1) - typed_.begin());
    return EchoedAnswer{typed_.substr(start, read_ - start), lines_[start], lines_[read_ - 1]};
}

}  // namespace tolp::analysis
