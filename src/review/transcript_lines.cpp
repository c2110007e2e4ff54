// Recognising the lines of a transcript: the welcome, the opening
// questions with the answers a terminal echoed, and the turns up to the
// result.
#include "review/transcript_lines.hpp"

#include <optional>
#include <vector>

#include "common/answer_value.hpp"
#include "review/echoed_answers.hpp"
#include "review/game_lines.hpp"
#include "review/shown.hpp"
#include "review/text_lines.hpp"
#include "review/transcript_numbers.hpp"

namespace tolp::analysis {
namespace {

using namespace game_lines;
using Error = TranscriptError;

// Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about an
// inlined "\"" + std::string.
std::string quoted(std::string_view line) {
    std::string text = "\"";
    return text.append(shown(line)).append("\"");
}

class Reader {
public:
    explicit Reader(std::string_view text) : lines_(text) {}

    std::variant<TranscriptEvents, Error> read() {
        while (!at_end() && line() != WELCOME) {
            lines_.next();
        }
        if (at_end()) {
            return Error{0, "not a transcript of the game: no line holds its welcome"};
        }
        lines_.next();
        for (TextLines rest = lines_; !rest.at_end(); rest.next()) {
            if (rest.line() == WELCOME) {
                return Error{rest.number(), "a second game starts here; review one game at a time"};
            }
        }
        if (auto error = read_opening()) {
            return *error;
        }
        if (auto error = read_turns()) {
            return *error;
        }
        return shown_;
    }

private:
    bool at_end() const { return lines_.at_end(); }
    std::string_view line() const { return lines_.line(); }
    std::size_t line_number() const { return lines_.number(); }

    Error unexpected(std::string_view wanted) const {
        if (at_end()) {
            return {lines_.last_number(), "the transcript ends before the game does"};
        }
        return {line_number(), quoted(line()) + " where the game prints " + std::string(wanted)};
    }

    // A question that the game's next message follows on a line of its own:
    // a blank line after the question's line means an answer was typed there.
    std::optional<Error> read_question(std::string_view prompt, Question& question) {
        if (at_end() || !line().starts_with(prompt)) {
            return unexpected(quoted(prompt));
        }
        question.line = line_number();
        std::string_view echo = line().substr(prompt.size());
        if (prompt == HOW_MANY && echo.starts_with(' ')) {
            echo.remove_prefix(1);
        }
        lines_.next();
        const bool typed = !at_end() && line().empty();
        if (typed) {
            lines_.next();
        } else if (!echo.empty()) {
            return unexpected("a blank line after the answer");
        }
        question.answer = answers_.read(typed ? std::optional(echo) : std::nullopt);
        return std::nullopt;
    }

    // From the line after the welcome to the answer who plays first.
    std::optional<Error> read_opening() {
        if (at_end() || !line().empty()) {
            return unexpected("a blank line");
        }
        lines_.next();
        if (at_end() || line() != CHOOSE_N) {
            return unexpected(quoted(CHOOSE_N));
        }
        lines_.next();
        // The question ends its own line: the game's output alone has a
        // blank line next, a terminal the echoed answer and then the blank.
        const auto opponent = [this](std::size_t ahead) {
            const auto there = lines_.ahead(ahead);
            return there && there->starts_with(OPPONENT_START) && there->ends_with(OPPONENT_END);
        };
        std::optional<std::string_view> echo;
        if (!at_end() && line().empty() && opponent(1)) {
            lines_.next();
        } else if (!at_end() && lines_.ahead(1) == "" && opponent(2)) {
            shown_.n_line = line_number();
            echo = line();
            lines_.next();
            lines_.next();
        } else {
            return unexpected("the answer to \"Choose n\"");
        }
        if (const auto answer = answers_.read(echo)) {
            shown_.typed_n = answer_value(*answer);
        }
        lines_.next();  // the opponent line
        return read_question(WHO_FIRST, shown_.who_first);
    }

    // The turns, up to the result, as events.
    std::optional<Error> read_turns() {
        if (!at_end() && line() == RETURN_TO_EXIT) {
            return Error{line_number(), "the game ends before its first move (" +
                                            (shown_.typed_n ? "n = " + std::to_string(*shown_.typed_n)
                                                            : std::string("its n")) +
                                            " leaves no tolps)"};
        }
        for (;;) {
            if (at_end()) {
                return unexpected("");
            }
            Event event{Event::Kind::pile, line_number()};
            if (const auto pile = pile_line(line())) {
                if (auto error = pile_out_of_range(*pile, shown_.events.empty())) {
                    return Error{line_number(), *error};
                }
                event.number = *pile->value;
                shown_.events.push_back(event);
                lines_.next();
                Event question{Event::Kind::question, line_number()};
                if (auto error = read_question(HOW_MANY, question.question)) {
                    return error;
                }
                shown_.events.push_back(question);
                if (!at_end() && line() == REFUSED) {
                    shown_.events.back().question.refused = true;
                    lines_.next();
                }
                continue;
            }
            if (const auto k = computer_line(line())) {
                if (auto error = take_out_of_range(*k)) {
                    return Error{line_number(), *error};
                }
                event.kind = Event::Kind::computer;
                event.number = *k->value;
            } else if (line() == USER_LOST) {
                event.kind = Event::Kind::user_lost;
            } else if (line() == COMPUTER_LOST) {
                event.kind = Event::Kind::computer_lost;
            } else {
                return unexpected("a pile, the computer's move or the result");
            }
            shown_.events.push_back(event);
            lines_.next();
            if (event.kind != Event::Kind::computer) {
                return std::nullopt;
            }
        }
    }

    TextLines lines_;
    EchoedAnswers answers_;
    TranscriptEvents shown_;
};

}  // namespace

std::variant<TranscriptEvents, TranscriptError> recognise_lines(std::string_view text) {
    return Reader(text).read();
}

}  // namespace tolp::analysis
