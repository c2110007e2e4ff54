// Pairing the echoed answers with the questions, in order.
#include "review/answer_pairing.hpp"

#include <string>
#include <vector>

#include "review/shown.hpp"

namespace tolp::analysis {
namespace {

// The questions in the order the game asks them.
std::vector<Question*> reads_of(TranscriptEvents& shown) {
    // The game asks for n and for who plays first before any question among the events.
    std::vector<Question*> reads{&shown.choose_n, &shown.who_first};
    for (Event& event : shown.events) {
        if (event.kind == Event::Kind::question) {
            reads.push_back(&event.question);
        }
    }
    return reads;
}

}  // namespace

// Running out of answers is no error: the remaining questions simply keep none. Answers beyond the
// last question are never read.
std::optional<TranscriptError> pair_answers(EchoedInput& input, TranscriptEvents& shown) {
    for (Question* read : reads_of(shown)) {
        auto answer = input.next_answer();
        if (!answer) {
            return std::nullopt;
        }
        // The answer's last character falls on or after the line where the game went on. The
        // message shows the answer without its line feed.
        if (answer->last_line >= read->next_line) {
            std::string_view text = answer->text;
            if (text.ends_with('\n')) {
                text.remove_suffix(1);
            }
            return TranscriptError{answer->last_line,
                                   (text.empty() ? "the empty answer" : "the answer " + quoted(text)) +
                                       " to the question on line " + std::to_string(read->line) +
                                       " is typed after the game went on from it"};
        }
        read->answer = std::move(answer->text);
        read->answer_line = answer->first_line;
    }
    return std::nullopt;
}

}  // namespace tolp::analysis
