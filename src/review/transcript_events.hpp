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

// One of the game's reads, at its question: the answer, when the echoes
// show it, and the line where it was typed.
struct Question {
    std::size_t line;       // the question's
    std::size_t next_line;  // the game's next line, which it prints once it has the answer
    std::optional<std::string> answer;
    std::size_t answer_line = 0;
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
    Question choose_n;
    Question who_first;
    // From the first pile or computer's move to the result, which ends them:
    // a pile line is always followed by its question.
    std::vector<Event> events;
};

}  // namespace tolp::analysis
