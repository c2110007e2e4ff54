// The replay of a transcript's events: n, the first move, then one step for
// each turn from its pile line to the next.
#include "review/replay.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/answer_value.hpp"
#include "common/by_number.hpp"
#include "common/rules.hpp"

namespace tolp::analysis {
namespace {

using Error = TranscriptError;
using Kind = Event::Kind;

class Replay {
public:
    explicit Replay(const TranscriptEvents& shown) : shown_(shown), events_(shown.events) {}

    std::variant<PlayedGame, Error> play_back() {
        if (auto error = start()) {
            return *error;
        }
        while (!ended_) {
            if (auto error = turn()) {
                return *error;
            }
        }
        return game_;
    }

private:
    const Event& next() { return events_[e_++]; }

    // n, who moved first, and the computer's first move when it made one.
    std::optional<Error> start() {
        const Event& first = events_.front();
        if (first.kind != Kind::pile && first.kind != Kind::computer) {
            return Error{first.line, "the game ends before its first move"};
        }
        if (auto error = find_n()) {
            return error;
        }
        game_.n = n_;
        game_.computer_first = first.kind == Kind::computer;
        const Question& who_first = shown_.who_first;
        if (who_first.answer && ((*who_first.answer)[0] == 'c') != *game_.computer_first) {
            return answer_error(who_first, "the answer who plays first does not match the first move");
        }
        taken_.assign(table_size(n_), false);
        pile_ = starting_pile(n_);
        if (first.kind == Kind::computer) {
            const Event& computer = next();
            if (auto error = check_move(computer.number, computer.line, "the computer")) {
                return error;
            }
            apply(computer.number);
            pile_ -= computer.number;
        }
        return std::nullopt;
    }

    // n from the starting pile; when the computer's first move ended the
    // game, from the answer to "Choose n" or the only n that fits.
    std::optional<Error> find_n() {
        const Event& first = events_.front();
        const auto& answer_n = shown_.choose_n.answer;
        const auto answered = [&answer_n](std::int32_t n) {
            return !answer_n || answer_value(*answer_n) == n;
        };
        if (first.kind == Kind::computer && events_[1].kind == Kind::computer_lost) {
            std::vector<std::int32_t> fitting;
            for (std::int32_t n = 2; n <= LARGEST_GAME_N && starting_pile(n) <= first.number; ++n) {
                if (n >= first.number && answered(n)) {
                    fitting.push_back(n);
                }
            }
            if (fitting.size() != 1) {
                return Error{first.line, "n cannot be told from a game that the first move ended"};
            }
            n_ = fitting[0];
            return std::nullopt;
        }
        const std::int64_t start = first.kind == Kind::pile ? first.number : first.number + events_[1].number;
        const std::size_t line = first.kind == Kind::pile ? first.line : events_[1].line;
        std::int32_t n = 2;
        while (n <= LARGEST_GAME_N && starting_pile(n) < start) {
            ++n;
        }
        if (n > LARGEST_GAME_N || starting_pile(n) != start) {
            return Error{line, "a starting pile of " + std::to_string(start) + " tolps is no game's"};
        }
        n_ = n;
        if (!answered(n_)) {
            return answer_error(shown_.choose_n, "n was answered " + std::to_string(answer_value(*answer_n)) +
                                                     ", but the pile is " + std::to_string(start) + " tolps");
        }
        return std::nullopt;
    }

    // One turn, from its pile line: the person's answer (after any refused
    // ones), then the result or the computer's reply and the next pile.
    std::optional<Error> turn() {
        const Event& shown = next();
        if (shown.kind != Kind::pile) {
            // The computer took the last tolp, or played twice.
            if (shown.kind == Kind::computer_lost && pile_ <= 0) {
                ended_ = true;
                return std::nullopt;
            }
            return Error{shown.line, "the result does not follow from the moves"};
        }
        if (shown.number != pile_) {
            return Error{shown.line, "the pile does not add up: " + std::to_string(pile_) +
                                         " tolps are left here, not " + std::to_string(shown.number)};
        }
        const Event* asked = nullptr;
        if (auto error = pass_refusals(asked)) {
            return error;
        }
        const Event& after = next();
        if (after.kind == Kind::user_lost) {
            ended_ = true;
            return apply_unseen(asked->question, pile_, n_, 0);
        }
        if (after.kind != Kind::computer) {
            return Error{after.line, "the result does not follow from the moves"};
        }
        return computer_reply(asked->question, after);
    }

    // Passes over the answers refused at this pile; `asked` is the question
    // whose answer was taken.
    std::optional<Error> pass_refusals(const Event*& asked) {
        asked = &next();
        while (asked->question.refused) {
            if (const auto& answer = asked->question.answer) {
                const std::int64_t k = answer_value(*answer);
                if (k >= 1 && k <= n_ && !at_number(taken_, k)) {
                    return answer_error(asked->question, "the answer " + std::to_string(k) +
                                                             " is a legal move, yet it was refused");
                }
            }
            const Event& again = next();
            if (again.kind != Kind::pile || again.number != pile_) {
                return Error{again.line, "a refused answer changes nothing, yet the pile changed"};
            }
            asked = &next();
        }
        return std::nullopt;
    }

    // The person's move and the computer's reply `computer`, from the pile
    // after them, or from the result when the reply took the last tolp.
    std::optional<Error> computer_reply(const Question& question, const Event& computer) {
        const Event& result = next();
        if (result.kind == Kind::computer_lost) {
            // Your move left something; the computer's took the rest.
            ended_ = true;
            if (auto error = apply_unseen(question, pile_ - computer.number, pile_ - 1, computer.number)) {
                return error;
            }
            return checked_apply(computer.number, computer.line, "the computer");
        }
        if (result.kind != Kind::pile) {
            return Error{result.line, "the result does not follow from the moves"};
        }
        if (result.number <= 0) {
            return Error{result.line, "the game goes on after the last tolp was taken"};
        }
        const std::int64_t k = pile_ - computer.number - result.number;
        if (auto error = check_move(k, question.line, "you")) {
            return Error{error->line, error->what + " (the piles " + std::to_string(pile_) + " and " +
                                          std::to_string(result.number) + " do not add up)"};
        }
        if (question.answer && answer_value(*question.answer) != k) {
            return answer_error(question, "the answer " + std::to_string(answer_value(*question.answer)) +
                                              " does not match the piles, which say " + std::to_string(k));
        }
        apply(k);
        pile_ = result.number;
        --e_;  // the pile line opens the next turn
        return checked_apply(computer.number, computer.line, "the computer");
    }

    // What is wrong with the answer to `question`, on the line where it was
    // typed, and which question it answers when that is another line.
    static Error answer_error(const Question& question, std::string what) {
        if (question.answer_line != question.line) {
            what += " (the answer to the question on line " + std::to_string(question.line) + ")";
        }
        return Error{question.answer_line, std::move(what)};
    }

    std::optional<Error> check_move(std::int64_t k, std::size_t line, std::string_view who) const {
        if (k < 1 || k > n_) {
            return Error{line, std::string(who) + " took " + std::to_string(k) + ", outside 1.." +
                                   std::to_string(n_)};
        }
        if (at_number(taken_, k)) {
            return Error{line, std::string(who) + " took " + std::to_string(k) + ", which was taken before"};
        }
        return std::nullopt;
    }

    void apply(std::int64_t k) {
        at_number(taken_, k) = true;
        game_.moves.push_back(PlayedMove::taking(static_cast<std::int32_t>(k)));
    }

    std::optional<Error> checked_apply(std::int64_t k, std::size_t line, std::string_view who) {
        if (auto error = check_move(k, line, who)) {
            return error;
        }
        apply(k);
        return std::nullopt;
    }

    // The last move of the person playing: the typed answer when the
    // transcript shows it, else every untaken number from `low` to `high`.
    std::optional<Error> apply_unseen(const Question& question, std::int64_t low, std::int64_t high,
                                      std::int64_t also_taken) {
        if (question.answer) {
            const std::int64_t k = answer_value(*question.answer);
            if (auto error = check_move(k, question.line, "you")) {
                return answer_error(question, error->what);
            }
            if (k < low || k > high || k == also_taken) {
                return answer_error(question, "the answer " + std::to_string(k) + " does not fit the result");
            }
            apply(k);
            return std::nullopt;
        }
        std::vector<std::int32_t> could_be;
        for (std::int64_t k = std::max<std::int64_t>(low, 1); k <= std::min<std::int64_t>(high, n_); ++k) {
            if (!at_number(taken_, k) && k != also_taken) {
                could_be.push_back(static_cast<std::int32_t>(k));
            }
        }
        if (could_be.empty()) {
            return Error{question.line, "no move left fits the result"};
        }
        for (const std::int32_t k : could_be) {
            at_number(taken_, k) = true;  // only a bound from here on
        }
        game_.moves.push_back({could_be.front(), could_be.back()});
        return std::nullopt;
    }

    const TranscriptEvents& shown_;
    const std::vector<Event>& events_;
    std::size_t e_ = 0;  // the next event
    std::int32_t n_ = 0;
    std::int64_t pile_ = 0;
    std::vector<bool> taken_;
    PlayedGame game_;
    bool ended_ = false;
};

}  // namespace

std::variant<PlayedGame, TranscriptError> replay(const TranscriptEvents& shown) {
    return Replay(shown).play_back();
}

}  // namespace tolp::analysis
