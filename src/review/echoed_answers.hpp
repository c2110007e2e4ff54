// The answers the game read, worked out from the lines a terminal echoed: a
// line longer than an answer leaves its rest for the next question, which
// the game then reads without waiting, so nothing is echoed there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolp::analysis {

// The line a terminal shows after echoing what was typed, erasures undone.
std::string typed_text(std::string_view echo);

class EchoedAnswers {
public:
    // The answer read at a question; `echo` is what the terminal showed
    // typed there, if anything was typed. Empty when the transcript does not
    // show it (the game's output alone holds no answers).
    std::optional<std::string> read(std::optional<std::string_view> echo);

private:
    std::string typed_;     // the last line typed, erasures undone
    std::size_t read_ = 0;  // how much of it the game has read
};

}  // namespace tolp::analysis
