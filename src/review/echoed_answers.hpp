// The player's input as a terminal echoed it, wherever the echoes fell: the
// text after each question and the lines of echoes alone that follow it,
// taken in the order shown as one stream of typed text, and cut into the
// answers the game read from it, as the game cuts its reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolp::analysis {

// One answer as the game read it, and the lines that show its first and its
// last character (a line feed shows at the end of the line it ends).
struct EchoedAnswer {
    std::string text;
    std::size_t first_line;
    std::size_t last_line;
};

class EchoedInput {
public:
    // What a question's line `line` shows after the question.
    void after_question(std::size_t line, std::string_view echo);

    // A line that shows echoes alone, after a question's line or another
    // such line: the line feed that ended the line before was typed. Those
    // after "Choose n", before any other question, start with no line feed
    // typed: the question ends its line itself.
    void echo_line(std::size_t line, std::string_view echo);

    // The next answer the game read, in the order typed; empty once the
    // echoes hold no more. An answer is cut after its line feed or after its
    // ninth character, and the last may have neither.
    std::optional<EchoedAnswer> next_answer();

private:
    void type(std::string_view text, std::size_t line);

    std::string typed_;                     // erasures undone
    std::vector<std::size_t> lines_;        // the line of each typed character
    std::optional<std::size_t> open_line_;  // the line that a typed line feed would end
    std::size_t read_ = 0;                  // how much of typed_ the answers so far took
};

}  // namespace tolp::analysis
