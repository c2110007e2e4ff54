// A transcript's text read back into a game, reviewed, and laid out.
#include "review/review_transcript.hpp"

#include <cstdio>
#include <sstream>

#include "review/report.hpp"
#include "review/review.hpp"
#include "review/transcript.hpp"
#include "review/transcript_size.hpp"

namespace tolp::analysis {
namespace {

// "5.4 MiB"
std::string mebibytes(std::size_t bytes) {
    char text[32];
    // Divides by 2^20, so 1572864 bytes prints as "1.5 MiB".
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

}  // namespace

std::string review_report(const PlayedGame& game, const SolveInGame& solve) {
    // Adapts SolveInGame to SolveStep by passing every position on with this game's n.
    const Review review = review_game(game,
                                      [&](const Position& position) { return solve(game.n, position); });
    std::ostringstream report;
    print_review(review, report);
    return report.str();
}

Failure larger_than_any_transcript(const std::string& name) {
    return no_game(name + ": larger than any game's transcript (more than " +
                   mebibytes(LARGEST_TRANSCRIPT_BYTES) + ")");
}

std::variant<std::string, Failure> review_transcript(std::string_view text, const std::string& name,
                                                     const SolveInGame& solve) {
    // The size is checked before any parsing, so oversized text is refused without being read.
    if (text.size() > LARGEST_TRANSCRIPT_BYTES) {
        return larger_than_any_transcript(name);
    }
    const auto game = read_transcript(text);
    if (const auto* error = std::get_if<TranscriptError>(&game)) {
        // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about
        // an inlined "..." + std::string.
        std::string where = name;
        if (error->line != 0) {
            where.append(":").append(std::to_string(error->line));
        }
        return no_game(where.append(": ").append(error->what));
    }
    // Past the error branch, the variant can only hold the played game.
    return review_report(std::get<PlayedGame>(game), solve);
}

}  // namespace tolp::analysis
