// A review from a game to its report, with no file, terminal or signal of
// its own: what tolp-analyze --review does once it holds the transcript's
// text or the moves, and what any other caller can do with text it holds.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "review/failure.hpp"
#include "review/played_game.hpp"
#include "solver/layered_solver.hpp"

namespace tolp::analysis {

// Solves a position of a game of size n, or says it is beyond the solver.
using SolveInGame = std::function<std::optional<Verdict>(std::int32_t n, const Position&)>;

// The report on `game`, whose moves follow the rules (see check_moves).
std::string review_report(const PlayedGame& game, const SolveInGame& solve);

// The report on the one game that `text` holds, or why there is none, with
// status BAD_INPUT: "<name>:<line>: <what>", where `name` names the text in
// messages ("standard input", or a file's name as shown). Text larger than
// any transcript is refused unread.
std::variant<std::string, Failure> review_transcript(std::string_view text, const std::string& name,
                                                     const SolveInGame& solve);

// Why input larger than LARGEST_TRANSCRIPT_BYTES is refused; `name` names it.
Failure larger_than_any_transcript(const std::string& name);

}  // namespace tolp::analysis
