// The lines of a text, walked one at a time without copying or storing them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace tolp::analysis {

// A place in a text, at one of its lines. A line ends at a line feed or at
// the end of the text, and is seen without the carriage returns and blanks
// at its end (no line of the game ends in either, but for a question).
class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) { settle(); }

    bool at_end() const { return start_ >= text_.size(); }
    std::string_view line() const { return line_; }
    std::size_t number() const { return number_; }  // from 1

    void next() {
        start_ = std::min(end_ + 1, text_.size());
        ++number_;
        settle();
    }

    // The number of the text's last line (0 for an empty text).
    std::size_t last_number() const {
        TextLines there = *this;
        while (!there.at_end()) {
            there.next();
        }
        return there.number() - 1;
    }

private:
    void settle() {
        end_ = std::min(text_.find('\n', start_), text_.size());
        line_ = text_.substr(start_, end_ - start_);
        while (line_.ends_with('\r') || line_.ends_with(' ')) {
            line_.remove_suffix(1);
        }
    }

    std::string_view text_;
    std::size_t start_ = 0;  // of the current line
    std::size_t end_ = 0;    // its line feed, or the end of the text
    std::size_t number_ = 1;
    std::string_view line_;
};

}  // namespace tolp::analysis
