// The practice's dialogue: each answer judged against the position's
// verdict, and perfect play's reply.
#include "practice/practice.hpp"

#include <algorithm>
#include <utility>

#include "common/by_number.hpp"
#include "common/rules.hpp"
#include "practice/perfect_play.hpp"
#include "practice/practice_answer.hpp"
#include "review/number_list.hpp"

namespace tolp::analysis {
namespace {

// "45 tolps left", "1 tolp left", or "the last tolp" once none are.
std::string pile_text(std::int64_t pile) {
    // A pile at zero or below means the last tolp was taken, since a move may take more than are
    // left: with 3 left, taking 5 leaves -2.
    if (pile <= 0) {
        return "the last tolp";
    }
    return std::to_string(pile) + (pile == 1 ? " tolp left" : " tolps left");
}

// Index 0 of the table is never a number to take, so the count starts at 1; the result is
// ascending.
std::vector<std::int32_t> numbers_left(const std::vector<bool>& taken) {
    std::vector<std::int32_t> left;
    for (std::size_t k = 1; k < taken.size(); ++k) {
        if (!taken[k]) {
            left.push_back(static_cast<std::int32_t>(k));
        }
    }
    return left;
}

std::string asking(const std::string& before) { return before + std::string(PRACTICE_QUESTION); }

}  // namespace

// The constructor does not check the numbers given; the header states what they must be, and a
// repeated number would be taken off the pile twice.
Practice::Practice(std::int32_t n, std::vector<std::int32_t> taken, SolveStep solve)
    : n_(n), given_(std::move(taken)), pile_(starting_pile(n)), taken_(table_size(n)),
      solve_(std::move(solve)) {
    std::sort(given_.begin(), given_.end());
    for (const std::int32_t k : given_) {
        at_number(taken_, k) = true;
        pile_ -= k;
    }
}

// The empty text is handed back as the whole reply, so the caller sees nothing more and reads
// beyond() to learn why.
std::string Practice::stop_beyond() {
    over_ = true;
    beyond_ = true;
    return {};
}

std::string Practice::start() {
    const auto verdict = verdicts_.at(pile_, taken_);
    if (!verdict) {
        return stop_beyond();
    }
    return asking("n = " + std::to_string(n_) + ", " + std::to_string(starting_pile(n_)) +
                  " tolps; taken: " + joined(given_, "none") + "; " + pile_text(pile_) + ".\n" +
                  "Numbers left: " + joined(numbers_left(taken_)) + "\n" +
                  (verdict->side_to_move_wins
                       ? "You move, against perfect play, and you can win.\n"
                       : "You move, against perfect play, and you cannot win: every move loses.\n"));
}

std::string Practice::answer(std::string_view line) {
    if (over_) {
        return {};
    }
    const PracticeAnswer read = read_practice_answer(line, n_);
    if (read.kind == PracticeAnswer::Kind::refused) {
        return asking(read.reason + "\n");
    }
    const auto verdict = verdicts_.at(pile_, taken_);  // known since the question was asked
    if (!verdict) {
        return stop_beyond();
    }
    const std::vector<std::int32_t>& winning = verdict->winning_moves;
    if (read.kind == PracticeAnswer::Kind::show_winning) {
        return asking(winning.empty() ? "Winning moves: none; every move loses.\n"
                                      : "Winning moves: " + joined(winning) + "\n");
    }
    const std::int32_t k = read.number;
    // The number read is already known to lie from 1 to n, so it indexes the table safely.
    if (at_number(taken_, k)) {
        return asking(std::to_string(k) + " is taken already.\n");
    }
    // The binary search relies on the winning moves being ascending. A losing move from a won
    // position is refused and the question asked again, while from a lost position any move left
    // is played.
    if (verdict->side_to_move_wins && !std::binary_search(winning.begin(), winning.end(), k)) {
        // With 4 tolps left, taking 5 reaches k >= pile_ and is named as taking the last tolp.
        return asking(std::to_string(k) + (k >= pile_ ? " takes the last tolp and gives" : " gives") +
                      " the win away. Try another move.\n");
    }
    // Only a winning move gets here from a won position, so the verdict alone tells whether the
    // move keeps the win.
    return play(k, verdict->side_to_move_wins);
}

std::string Practice::play(std::int32_t k, bool keeps_win) {
    at_number(taken_, k) = true;
    pile_ -= k;
    const std::string played = "You take " + std::to_string(k) + ", " + pile_text(pile_);
    // The player took the last tolp, so the player loses and perfect play makes no reply.
    if (pile_ <= 0) {
        over_ = true;
        return played + ".\nYou lose.\n";
    }
    std::string rest = reply();
    // When perfect play's position was beyond the solver, the player's own move is not reported
    // either.
    if (beyond_) {
        return rest;
    }
    return played + (keeps_win ? ": you keep the win.\n" : ": it loses against perfect play.\n") + rest;
}

std::string Practice::reply() {
    const auto move = perfect_move(pile_, taken_, verdicts_);
    if (!move) {
        return stop_beyond();
    }
    at_number(taken_, *move) = true;
    pile_ -= *move;
    const std::string played = "Perfect play takes " + std::to_string(*move) + ", " + pile_text(pile_) +
                               ".\n";
    // Perfect play takes the last tolp only when every move it has does so.
    if (pile_ <= 0) {
        over_ = true;
        return played + "You win.\n";
    }
    // The next position is weighed before its question is asked, so an answer is never invited in
    // a position the solver cannot judge.
    if (!verdicts_.at(pile_, taken_)) {
        return stop_beyond();
    }
    return asking(played + "Numbers left: " + joined(numbers_left(taken_)) + "\n");
}

}  // namespace tolp::analysis
