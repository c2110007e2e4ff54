// What the lines of a transcript show of one game, recognised but not yet
// checked against the rules: the answers to the opening questions, and the
// turns up to the result as events in the order printed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolp::analysis {

// What the transcript shows at one question: the answer, when it shows it.
struct Question {
    std::size_t line;
    std::optional<std::string> answer;
    bool refused = false;
};

// One event of the turn loop.
struct Event {
    enum class Kind { pile, question, computer, user_lost, computer_lost } kind;
    std::size_t line;
    std::int64_t number = 0;  // pile: the tolps left; computer: its take
    Question question{};
};

struct TranscriptEvents {
    std::optional<std::int32_t> typed_n;  // the answer to "Choose n", when typed there
    std::size_t n_line = 0;               // the line of that answer
    Question who_first;
    // From the first pile or computer's move to the result, which ends them:
    // a pile line is always followed by its question.
    std::vector<Event> events;
};

}  // namespace tolp::analysis
