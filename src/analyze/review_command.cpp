// `tolp-analyze --review`: reading the game to review, from a transcript or
// from its moves, and printing the review only once all of it is known.
#include "analyze/review_command.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <variant>
#include <vector>

#include "analyze/transcript_input.hpp"
#include "analyze/whole_number.hpp"
#include "common/file.hpp"
#include "common/rules.hpp"
#include "review/review.hpp"
#include "review/review_transcript.hpp"
#include "review/shown.hpp"

namespace tolp::analysis {
namespace {

// N K1 K2 ...: the game with numbers 1..N and these moves in turn.
std::variant<PlayedGame, Failure> game_of_moves(std::span<const std::string_view> operands) {
    if (operands.empty()) {
        return bad_arguments("--moves needs N and the moves, K1 K2 ...");
    }
    const auto n = whole_number<std::int32_t>(operands[0]);
    if (!n || *n < 2 || *n > LARGEST_GAME_N) {
        return bad_arguments("N must be from 2 to " + std::to_string(LARGEST_GAME_N) + ", not " +
                             shown(operands[0]));
    }
    PlayedGame game{*n, std::nullopt, {}};
    std::vector<std::int32_t> moves;
    for (const std::string_view text : operands.subspan(1)) {
        const auto k = whole_number<std::int32_t>(text);
        if (!k) {
            return bad_arguments("move '" + shown(text) + "' is not a number");
        }
        moves.push_back(*k);
        game.moves.push_back(PlayedMove::taking(*k));
    }
    if (auto error = check_moves(*n, moves)) {
        return bad_arguments(*error);
    }
    return game;
}

// The whole of FILE, or of standard input for "-"; `shown_name` names it.
std::variant<std::string, Failure> contents(std::string_view name, const std::string& shown_name,
                                            std::FILE* standard_input) {
    File opened;
    if (name != "-") {
        errno = 0;
        opened.reset(std::fopen(std::string(name).c_str(), "rb"));
        if (!opened) {
            return cannot_run("cannot read " + shown_name + ": " + std::strerror(errno != 0 ? errno : EIO));
        }
    }
    TranscriptBytes bytes = read_transcript_bytes(opened ? opened.get() : standard_input);
    if (bytes.error != 0) {
        return cannot_run("cannot read " + shown_name + ": " + std::strerror(bytes.error));
    }
    if (bytes.too_large) {
        return larger_than_any_transcript(shown_name);
    }
    return std::move(bytes.text);
}

// The report on the transcript that `operands` name: [FILE], standard input
// when absent or "-".
std::variant<std::string, Failure> review_of_transcript(std::span<const std::string_view> operands,
                                                        std::FILE* standard_input, const SolveInGame& solve) {
    if (operands.size() > 1) {
        return bad_arguments("--review takes one transcript, FILE");
    }
    const std::string_view name = operands.empty() ? "-" : operands[0];
    const std::string shown_name = name == "-" ? "standard input" : shown(name, SHOWN_PATH_CHARACTERS);
    const auto text = contents(name, shown_name, standard_input);
    if (const auto* failure = std::get_if<Failure>(&text)) {
        return *failure;
    }
    return review_transcript(std::get<std::string>(text), shown_name, solve);
}

// The report on the game of N K1 K2 ...
std::variant<std::string, Failure> review_of_moves(std::span<const std::string_view> operands,
                                                   const SolveInGame& solve) {
    const auto game = game_of_moves(operands);
    if (const auto* failure = std::get_if<Failure>(&game)) {
        return *failure;
    }
    return review_report(std::get<PlayedGame>(game), solve);
}

}  // namespace

std::optional<Failure> run_review(std::span<const std::string_view> operands, bool as_moves,
                                  std::FILE* standard_input, const SolveInGame& solve, std::ostream& out) {
    auto report = as_moves ? review_of_moves(operands, solve)
                           : review_of_transcript(operands, standard_input, solve);
    if (auto* failure = std::get_if<Failure>(&report)) {
        return std::move(*failure);
    }
    out << std::get<std::string>(report);
    return std::nullopt;
}

}  // namespace tolp::analysis
