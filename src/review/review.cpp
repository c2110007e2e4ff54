// Reviewing a played game with perfect play: the verdict on every move, and
// the first mistake.
#include "review/review.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "common/by_number.hpp"
#include "common/rules.hpp"
#include "review/move_ways.hpp"
#include "review/review_positions.hpp"

namespace tolp::analysis {
namespace {

bool contains(const std::vector<std::int32_t>& numbers, std::int32_t k) {
    return std::binary_search(numbers.begin(), numbers.end(), k);
}

// The reviews of the moves `line`, known numbers, made from `walk`; `moves`
// are the same moves as played.
std::vector<MoveReview> review_line(std::span<const PlayedMove> moves, const std::vector<std::int32_t>& line,
                                    Walk walk, Verdicts& verdicts) {
    std::vector<MoveReview> reviews;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::int32_t k = line[i];
        const std::int64_t pile = walk.pile;
        MoveReview review{MoveReview::Kind::beyond, pile, moves[i], k >= pile, {}};
        const auto verdict = verdicts.at(pile, walk.taken);
        at_number(walk.taken, k) = true;
        walk.pile -= k;
        if (!verdict) {
            // beyond the solver, as the review starts out
        } else if (verdict->side_to_move_wins) {
            const bool wins = contains(verdict->winning_moves, k);
            review.kind = wins ? MoveReview::Kind::keeps_win : MoveReview::Kind::gives_away;
            if (!wins) {
                review.moves = verdict->winning_moves;
            }
        } else if (review.took_last) {
            review.kind = MoveReview::Kind::takes_last;
        } else {
            review.kind = MoveReview::Kind::already_lost;
            if (const auto reply = verdicts.at(walk.pile, walk.taken)) {
                review.moves = reply->winning_moves;
            }
        }
        reviews.push_back(std::move(review));
    }
    return reviews;
}

// The moves up to the first one not known, which went one way only;
// `walk` is moved past them.
std::vector<MoveReview> review_known(std::span<const PlayedMove> moves, Walk& walk, Verdicts& verdicts) {
    std::vector<std::int32_t> known;
    for (std::size_t i = 0; i < moves.size() && moves[i].known(); ++i) {
        known.push_back(moves[i].smallest);
    }
    std::vector<MoveReview> reviews = review_line(moves, known, walk, verdicts);
    for (const std::int32_t k : known) {
        at_number(walk.taken, k) = true;
        walk.pile -= k;
    }
    return reviews;
}

// `other`'s verdicts folded into `merged`'s, move by move: what differs
// between the ways is not known.
void merge(std::vector<MoveReview>& merged, const std::vector<MoveReview>& other) {
    for (std::size_t j = 0; j < merged.size(); ++j) {
        if (merged[j].pile != other[j].pile) {
            merged[j].pile.reset();
        }
        if (merged[j].kind != other[j].kind) {
            merged[j].kind = MoveReview::Kind::not_known;
            merged[j].moves.clear();
        } else if (merged[j].moves != other[j].moves) {
            merged[j].moves.clear();
        }
    }
}

// The moves from the first one not known on, where they leave more than
// one way: a verdict holds only if it holds for every way, and a move not
// known keeps the win for the numbers that keep it in their way. Empty when
// no way fits.
std::vector<MoveReview> review_every_way(std::span<const PlayedMove> rest, const Walk& walk,
                                         Verdicts& verdicts) {
    std::vector<MoveReview> merged;
    std::vector<std::vector<std::int32_t>> keeping(rest.size());
    std::vector<std::int32_t> line;
    each_line(rest, walk, line, [&](const std::vector<std::int32_t>& way) {
        const std::vector<MoveReview> reviews = review_line(rest, way, walk, verdicts);
        for (std::size_t j = 0; j < way.size(); ++j) {
            if (!rest[j].known() && reviews[j].kind == MoveReview::Kind::keeps_win) {
                keeping[j].push_back(way[j]);
            }
        }
        if (merged.empty()) {
            merged = reviews;
        } else {
            merge(merged, reviews);
        }
        return true;
    });
    for (std::size_t j = 0; j < merged.size(); ++j) {
        if (!rest[j].known() && merged[j].kind == MoveReview::Kind::not_known) {
            merged[j].moves = keeping[j];
        }
    }
    return merged;
}

// The same moves, when their ways are not reviewed: the first one's range
// at its pile, and no verdicts.
std::vector<MoveReview> review_without_verdicts(std::span<const PlayedMove> rest, const Walk& walk) {
    std::vector<MoveReview> reviews;
    for (const PlayedMove& move : rest) {
        reviews.push_back({MoveReview::Kind::not_known, std::nullopt, move, false, {}});
    }
    reviews.front().kind = MoveReview::Kind::too_many_ways;
    reviews.front().pile = walk.pile;
    return reviews;
}

}  // namespace

std::optional<std::string> check_moves(std::int32_t n, const std::vector<std::int32_t>& moves) {
    std::vector<bool> taken(table_size(n), false);
    std::int64_t pile = starting_pile(n);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::int32_t k = moves[i];
        const std::string where = "move " + std::to_string(i + 1) + ": ";
        if (pile <= 0) {
            return where + "the game was over: the move before took the last tolp";
        }
        if (k < 1 || k > n) {
            return where + std::to_string(k) + " is outside 1.." + std::to_string(n);
        }
        if (at_number(taken, k)) {
            return where + std::to_string(k) + " was taken before";
        }
        at_number(taken, k) = true;
        pile -= k;
    }
    return std::nullopt;
}

Review review_game(const PlayedGame& game, const SolveStep& solve) {
    Verdicts verdicts(solve);
    Review review{game, {}, std::nullopt, std::nullopt, false};
    Walk walk{std::vector<bool>(table_size(game.n)), starting_pile(game.n)};
    if (const auto start = verdicts.at(walk.pile, walk.taken)) {
        review.first_mover_wins = start->side_to_move_wins;
    }
    const std::span<const PlayedMove> moves(game.moves);
    review.moves = review_known(moves, walk, verdicts);
    const auto rest = moves.subspan(review.moves.size());
    std::vector<MoveReview> ways;
    if (!rest.empty() && ways_within_reach(rest, walk, verdicts)) {
        ways = review_every_way(rest, walk, verdicts);
    }
    if (!rest.empty() && ways.empty()) {
        ways = review_without_verdicts(rest, walk);
    }
    review.moves.insert(review.moves.end(), ways.begin(), ways.end());
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        if (review.moves[i].kind == MoveReview::Kind::gives_away) {
            review.first_mistake = i;
            break;
        }
    }
    review.over = !review.moves.empty() && review.moves.back().took_last;
    return review;
}

}  // namespace tolp::analysis
