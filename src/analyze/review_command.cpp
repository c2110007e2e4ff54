// `tolp-analyze --review`: reading the game to review, from a transcript or
// from its moves, and printing the review only once all of it is known.
#include "analyze/review_command.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <variant>
#include <vector>

#include "review/report.hpp"
#include "review/review.hpp"
#include "review/shown.hpp"
#include "review/transcript.hpp"
#include "analyze/transcript_input.hpp"
#include "analyze/whole_number.hpp"
#include "common/rules.hpp"

namespace tolp::analysis {
namespace {

std::optional<std::int32_t> number(std::string_view text) { return whole_number<std::int32_t>(text); }

// N K1 K2 ...: the game with numbers 1..N and these moves in turn.
std::variant<PlayedGame, Failure> game_of_moves(std::span<const std::string_view> operands) {
    if (operands.empty()) {
        return bad_arguments("--moves needs N and the moves, K1 K2 ...");
    }
    const auto n = number(operands[0]);
    if (!n || *n < 2 || *n > LARGEST_GAME_N) {
        return bad_arguments("N must be from 2 to " + std::to_string(LARGEST_GAME_N) + ", not " +
                             shown(operands[0]));
    }
    PlayedGame game{*n, std::nullopt, {}};
    std::vector<std::int32_t> moves;
    for (const std::string_view text : operands.subspan(1)) {
        const auto k = number(text);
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

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// "5.4 MiB"
std::string mebibytes(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

// The whole of FILE, or of standard input for "-"; `shown_name` names it.
std::variant<std::string, Failure> contents(std::string_view name, const std::string& shown_name,
                                                  std::FILE* standard_input) {
    std::unique_ptr<std::FILE, FileCloser> opened;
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
        return no_game(shown_name + ": larger than any game's transcript (more than " +
                       mebibytes(LARGEST_TRANSCRIPT_BYTES) + ")");
    }
    return std::move(bytes.text);
}

std::variant<PlayedGame, Failure> game_of_transcript(std::span<const std::string_view> operands,
                                                           std::FILE* standard_input) {
    if (operands.size() > 1) {
        return bad_arguments("--review takes one transcript, FILE");
    }
    const std::string_view name = operands.empty() ? "-" : operands[0];
    const std::string shown_name = name == "-" ? "standard input" : shown(name, SHOWN_PATH_CHARACTERS);
    auto text = contents(name, shown_name, standard_input);
    if (const auto* failure = std::get_if<Failure>(&text)) {
        return *failure;
    }
    auto game = read_transcript(std::get<std::string>(text));
    if (const auto* error = std::get_if<TranscriptError>(&game)) {
        // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about
        // an inlined "..." + std::string.
        std::string where = shown_name;
        if (error->line != 0) {
            where.append(":").append(std::to_string(error->line));
        }
        return no_game(where.append(": ").append(error->what));
    }
    return std::get<PlayedGame>(game);
}

}  // namespace

std::optional<Failure> run_review(std::span<const std::string_view> operands, bool as_moves,
                                        std::FILE* standard_input, const SolveInGame& solve,
                                        std::ostream& out) {
    auto read = as_moves ? game_of_moves(operands) : game_of_transcript(operands, standard_input);
    if (auto* failure = std::get_if<Failure>(&read)) {
        return std::move(*failure);
    }
    const PlayedGame& game = std::get<PlayedGame>(read);
    const Review review =
        review_game(game, [&](const Position& position) { return solve(game.n, position); });
    print_review(review, out);
    return std::nullopt;
}

}  // namespace tolp::analysis
