// Erasures undone, and a typed line cut into the answers the game read.
#include "review/echoed_answers.hpp"

#include <algorithm>

#include "common/rules.hpp"

namespace tolp::analysis {

std::string typed_text(std::string_view echo) {
    std::string text;
    for (const char c : echo) {
        if (c == '\b') {
            // A terminal erases a character as backspace, blank, backspace:
            // the blank goes with the second.
            if (!text.empty()) {
                text.pop_back();
            }
        } else {
            text.push_back(c);
        }
    }
    return text;
}

std::optional<std::string> EchoedAnswers::read(std::optional<std::string_view> echo) {
    if (echo) {
        typed_ = typed_text(*echo) + "\n";
        read_ = 0;
    } else if (read_ == typed_.size()) {
        return std::nullopt;
    }
    const std::size_t length = std::min(typed_.size() - read_, MAX_ANSWER_LENGTH);
    read_ += length;
    return typed_.substr(read_ - length, length);
}

}  // namespace tolp::analysis
