// The report of a review: the game's header, the table of moves with their
// verdicts, the summary of who gave the game away, and the command that
// tries that move again.
#include "review/report.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/rules.hpp"
#include "review/number_list.hpp"

namespace tolp::analysis {
namespace {

// The report fits a terminal of this many columns.
constexpr std::size_t COLUMNS = 80;

// The table of moves: four columns aligned (move, pile and took to the
// right, who moved to the left), two blanks between columns, and the
// verdict last, wrapped. However wide the numbers make the aligned columns,
// the verdict keeps room for a few words on each of its lines.
constexpr std::size_t ALIGNED = 4;
constexpr std::array<bool, ALIGNED> TO_THE_RIGHT{true, false, true, true};
constexpr std::string_view GAP = "  ";
constexpr std::size_t LEAST_VERDICT_ROOM = 24;

std::string move_text(const PlayedMove& move) {
    return move.known() ? std::to_string(move.smallest)
                        : std::to_string(move.smallest) + ".." + std::to_string(move.largest);
}

std::string verdict_text(const MoveReview& review, bool the_unknown_move) {
    using Kind = MoveReview::Kind;
    switch (review.kind) {
    case Kind::keeps_win: return "keeps the win";
    case Kind::gives_away:
        // The winning moves are not named where they differ with a move not known before.
        return std::string(review.took_last ? "takes the last tolp and gives the win away"
                                            : "gives the win away") +
               (review.moves.empty() ? "" : " (winning: " + joined(review.moves) + ")");
    case Kind::already_lost:
        return review.moves.empty() ? "already lost"
                                    : "already lost (winning replies: " + joined(review.moves) + ")";
    case Kind::takes_last: return "takes the last tolp";
    case Kind::beyond: return "beyond the solver";
    case Kind::too_many_ways: return "not known: too many numbers it could have been to solve each";
    case Kind::not_known: break;
    }
    if (!the_unknown_move) {
        return "not known: it depends on the move before";
    }
    return review.moves.empty() ? "not known: the transcript does not show the move"
                                : "not known: it keeps the win only if it was " + joined(review.moves);
}

// `text` in lines of at most `width` characters, broken at blanks.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> lines{""};
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find(' ', from), text.size());
        const std::string word = text.substr(from, end - from);
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) {
            lines.emplace_back();
        }
        lines.back() += (lines.back().empty() ? "" : " ") + word;
        from = end + 1;
    }
    return lines;
}

std::string padded(const std::string& text, std::size_t width, bool right) {
    const std::string blanks(width - std::min(width, text.size()), ' ');
    return right ? blanks + text : text + blanks;
}

// Who made move i, in a column and in a sentence.
struct Sides {
    std::string column[2];
    std::string sentence[2];
};

Sides sides_of(const PlayedGame& game) {
    if (!game.computer_first) {
        return {{"first", "second"}, {"the first player", "the second player"}};
    }
    if (*game.computer_first) {
        return {{"computer", "you"}, {"the computer", "you"}};
    }
    return {{"you", "computer"}, {"you", "the computer"}};
}

std::string summary(const Review& review, const Sides& sides) {
    using Kind = MoveReview::Kind;
    const auto unsure = [&](std::size_t end) {
        return std::any_of(review.moves.begin(), review.moves.begin() + static_cast<std::ptrdiff_t>(end),
                           [](const MoveReview& m) {
                               return m.kind == Kind::beyond || m.kind == Kind::not_known ||
                                      m.kind == Kind::too_many_ways;
                           });
    };
    if (const auto i = review.first_mistake) {
        const MoveReview& move = review.moves[*i];
        const std::string what = "move " + std::to_string(*i + 1) + ", where " + sides.sentence[*i % 2] +
                                 " took " + move_text(move.move) +
                                 (move.pile ? " of " + std::to_string(*move.pile) : std::string()) + ".";
        return unsure(*i) ? "The first move known to give the game away is " + what +
                                " Verdicts of moves before it are not known."
                          : "The game was given away at " + what;
    }
    if (unsure(review.moves.size()) || !review.first_mover_wins) {
        return "No move is known to have given the game away; some verdicts are not known.";
    }
    const std::string& winner = sides.sentence[*review.first_mover_wins ? 0 : 1];
    if (review.over) {
        return "No move gave the game away: " + winner + " won from the start and never let the win go.";
    }
    return "No move has given the game away yet: " + winner + " " + (winner == "you" ? "win" : "wins") +
           " with perfect play.";
}

// The command that plays the position of the first mistake again against
// perfect play, where tolp-analyze --play can take it: a game the solver
// answers, every move before the mistake known.
std::string try_again(const Review& review) {
    const auto i = review.first_mistake;
    const auto& moves = review.game.moves;
    if (!i || review.game.n > LARGEST_SOLVED_N ||
        !std::all_of(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(*i),
                     [](const PlayedMove& move) { return move.known(); })) {
        return {};
    }
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about a
    // literal put in front of a string.
    std::string command = "Try it again: tolp-analyze --play ";
    command += std::to_string(review.game.n);
    for (std::size_t j = 0; j < *i; ++j) {
        command += ' ';
        command += std::to_string(moves[j].smallest);
    }
    command += '\n';
    return command;
}

// A line of the table: the aligned columns, then the verdict.
using Row = std::array<std::string, ALIGNED + 1>;

// The rows aligned in their columns, each verdict wrapped in the room the
// aligned columns leave of the line.
void print_table(const std::vector<Row>& rows, std::ostream& out) {
    std::array<std::size_t, ALIGNED> widths{};
    std::size_t indent = 0;  // where the verdict starts
    for (std::size_t c = 0; c < ALIGNED; ++c) {
        for (const Row& row : rows) {
            widths[c] = std::max(widths[c], row[c].size());
        }
        indent += widths[c] + GAP.size();
    }
    const std::size_t room = std::max(COLUMNS - std::min(COLUMNS, indent), LEAST_VERDICT_ROOM);
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < ALIGNED; ++c) {
            line.append(padded(row[c], widths[c], TO_THE_RIGHT[c])).append(GAP);
        }
        const auto parts = wrapped(row[ALIGNED], room);
        out << line << parts[0] << "\n";
        for (std::size_t p = 1; p < parts.size(); ++p) {
            out << std::string(indent, ' ') << parts[p] << "\n";
        }
    }
}

}  // namespace

void print_review(const Review& review, std::ostream& out) {
    const PlayedGame& game = review.game;
    const Sides sides = sides_of(game);
    out << "n = " << game.n << ", " << starting_pile(game.n) << " tolps";
    if (game.computer_first) {
        out << "; " << sides.sentence[0] << " moved first";
    }
    out << ".\n\n";

    std::vector<Row> rows{{"move", "by", "pile", "took", "verdict"}};
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        const MoveReview& move = review.moves[i];
        rows.push_back({std::to_string(i + 1), sides.column[i % 2],
                        move.pile ? std::to_string(*move.pile) : "?", move_text(move.move),
                        verdict_text(move, !game.moves[i].known())});
    }
    print_table(rows, out);
    out << "\n";
    for (const std::string& line : wrapped(summary(review, sides), COLUMNS - 1)) {
        out << line << "\n";
    }
    out << try_again(review);
}

}  // namespace tolp::analysis
