// The ways a game may have gone past a move not shown, and their cost.
#include "review/move_ways.hpp"

#include <algorithm>
#include <limits>
#include <set>

#include "common/by_number.hpp"
namespace tolp::analysis {
namespace {

// Below this many blocks (a fraction of a second of solving), every way is
// reviewed, whatever the game's own positions cost.
constexpr std::uint64_t ALLOWANCE = std::uint64_t{1} << 20;

// The most ways looked at: more than the numbers of any one move a
// transcript does not show (one of 1..n, n at most 46340).
constexpr std::size_t MOST_WAYS = std::size_t{1} << 16;

std::uint64_t sum(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                             : a + b;
}

// The positions that reviewing the moves `line` from `walk` looks up, as the
// solver sees them: the one before each move, and the one after it for the
// replies when the move does not take the last tolp.
void positions_of_line(const std::vector<std::int32_t>& line, Walk walk,
                       const std::function<void(const Position&)>& each) {
    for (const std::int32_t k : line) {
        const std::int64_t pile = walk.pile;
        if (const auto before = solvable_position(pile, walk.taken)) {
            each(*before);
        }
        at_number(walk.taken, k) = true;
        walk.pile -= k;
        if (k < pile) {
            if (const auto after = solvable_position(walk.pile, walk.taken)) {
                each(*after);
            }
        }
    }
}

}  // namespace

void each_line(std::span<const PlayedMove> moves, const Walk& walk, std::vector<std::int32_t>& line,
               const std::function<bool(const std::vector<std::int32_t>&)>& visit) {
    const std::size_t i = line.size();
    if (i == moves.size()) {
        visit(line);
        return;
    }
    bool go_on = true;
    for (std::int32_t k = moves[i].smallest; k <= moves[i].largest && go_on; ++k) {
        const bool used = at_number(walk.taken, k) || std::find(line.begin(), line.end(), k) != line.end() ||
                          std::any_of(moves.begin() + static_cast<std::ptrdiff_t>(i) + 1, moves.end(),
                                      [k](const PlayedMove& later) {
                                          return later.known() && later.smallest == k;
                                      });
        if (!used) {
            line.push_back(k);
            each_line(moves, walk, line, [&](const std::vector<std::int32_t>& way) {
                go_on = visit(way);
                return go_on;
            });
            line.pop_back();
        }
    }
}

bool ways_within_reach(std::span<const PlayedMove> moves, const Walk& walk, const Verdicts& verdicts) {
    std::set<PositionKey> counted;  // the positions not yet solved that some way meets
    std::uint64_t every_way = 0;    // their blocks
    std::uint64_t one_way = 0;      // the blocks of the costliest way alone
    std::size_t ways = 0;
    std::vector<std::int32_t> line;
    each_line(moves, walk, line, [&](const std::vector<std::int32_t>& way) {
        std::set<PositionKey> met;
        std::uint64_t blocks = 0;
        positions_of_line(way, walk, [&](const Position& position) {
            PositionKey key = key_of(position);
            if (met.insert(key).second) {
                blocks = sum(blocks, sweep_blocks(position));
            }
            if (!verdicts.known(position) && counted.insert(std::move(key)).second) {
                every_way = sum(every_way, sweep_blocks(position));
            }
        });
        one_way = std::max(one_way, blocks);
        return ++ways <= MOST_WAYS;
    });
    return ways <= MOST_WAYS && every_way <= std::max(ALLOWANCE, sum(verdicts.blocks_solved(), one_way));
}

}  // namespace tolp::analysis
