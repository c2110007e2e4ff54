// Recognising the lines of a transcript: the welcome, the opening
// questions, and the turns up to the result, with what a terminal echoed
// after each question kept apart and then paired with the questions.
#include "review/transcript_lines.hpp"

#include <optional>
#include <vector>

#include "common/answer_value.hpp"
#include "review/answer_pairing.hpp"
#include "review/echoed_answers.hpp"
#include "review/game_line.hpp"
#include "review/game_lines.hpp"
#include "review/shown.hpp"
#include "review/text_lines.hpp"
#include "review/transcript_numbers.hpp"

namespace tolp::analysis {
namespace {

using namespace game_lines;
using Error = TranscriptError;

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
        if (auto error = pair_answers(echoes_, shown_)) {
            return *error;
        }
        if (ended_early_) {
            const auto& n = shown_.choose_n.answer;
            return Error{*ended_early_,
                         "the game ends before its first move (" +
                             (n ? "n = " + std::to_string(answer_value(*n)) : std::string("its n")) +
                             " leaves no tolps)"};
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

    // A question, with what the terminal echoed after it on its line and on
    // the lines up to the game's next one.
    std::optional<Error> read_question(std::string_view prompt, Question& question) {
        if (at_end() || !line().starts_with(prompt)) {
            return unexpected(quoted(prompt));
        }
        question.line = line_number();
        std::string_view echo = line().substr(prompt.size());
        if (prompt == HOW_MANY && echo.starts_with(' ')) {
            echo.remove_prefix(1);
        }
        echoes_.after_question(question.line, echo);
        lines_.next();
        pass_echoes();
        question.next_line = line_number();
        return std::nullopt;
    }

    // The lines of echoes alone, up to the game's next line.
    void pass_echoes() {
        for (; !at_end() && !is_game_line(line()); lines_.next()) {
            echoes_.echo_line(line_number(), line());
        }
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
        shown_.choose_n.line = line_number();
        lines_.next();
        // The question ends its own line: the game's output alone has a
        // blank line next, a terminal what was typed, then the blank.
        pass_echoes();
        if (at_end() || !line().starts_with(OPPONENT_START) || !line().ends_with(OPPONENT_END)) {
            return unexpected("\"Your opponent is the computer with a time limit of ...\"");
        }
        shown_.choose_n.next_line = line_number();
        lines_.next();
        return read_question(WHO_FIRST, shown_.who_first);
    }

    // The turns, up to the result, as events.
    std::optional<Error> read_turns() {
        if (!at_end() && line() == RETURN_TO_EXIT) {
            ended_early_ = line_number();
            return std::nullopt;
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
    EchoedInput echoes_;
    TranscriptEvents shown_;
    std::optional<std::size_t> ended_early_;  // the line "Return to exit", when no move was made
};

}  // namespace

std::variant<TranscriptEvents, TranscriptError> recognise_lines(std::string_view text) {
    return Reader(text).read();
}

}  // namespace tolp::analysis
