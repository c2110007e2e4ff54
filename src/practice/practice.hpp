// A practice against perfect play: the position of a game with numbers 1..n
// after some are gone, the player to move, and the dialogue that follows,
// one typed line at a time. Neither a terminal nor a page of its own: its
// callers show the text each step returns and hand in the lines typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "review/review_positions.hpp"

namespace tolp::analysis {

// The question every turn ends with.
inline constexpr std::string_view PRACTICE_QUESTION = "Your move (? for the winning moves): ";

class Practice {
public:
    // The game with numbers 1..n after `taken` are gone (each from 1..n,
    // once, their sum leaving at least one tolp), the player to move.
    // `solve` gives each position's verdict, or nothing when it is beyond
    // the solver; the practice then stops.
    Practice(std::int32_t n, std::vector<std::int32_t> taken, SolveStep solve);
    Practice(const Practice&) = delete;
    Practice& operator=(const Practice&) = delete;
    Practice(Practice&&) = delete;
    Practice& operator=(Practice&&) = delete;
    ~Practice() = default;

    // The position, whether the player can win it, and the first question.
    std::string start();

    // The reply to one typed line (without its line feed): a refusal and
    // the question again, the winning moves, or the move played, perfect
    // play's answer and the next question or the end.
    std::string answer(std::string_view line);

    // The game has ended, or a position was beyond the solver.
    bool over() const { return over_; }
    bool beyond() const { return beyond_; }

private:
    std::string play(std::int32_t k, bool keeps_win);
    std::string reply();
    std::string stop_beyond();

    std::int32_t n_;
    std::vector<std::int32_t> given_;  // the numbers gone at the start, ascending
    std::int64_t pile_;
    std::vector<bool> taken_;  // a flag for each of 0..n
    SolveStep solve_;
    Verdicts verdicts_{solve_};
    bool over_ = false;
    bool beyond_ = false;
};

}  // namespace tolp::analysis
