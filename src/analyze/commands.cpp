// The output of each command of tolp-analyze.
#include "analyze/commands.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analyze/operands.hpp"
#include "analyze/review_command.hpp"
#include "common/rules.hpp"
#include "review/number_list.hpp"

namespace tolp::analysis {

std::optional<Failure> analyze_position(const Request& request, Analyst& analyst, std::ostream& out) {
    std::int32_t n = 0;
    std::vector<std::int32_t> taken;
    if (auto refusal = read_position(request.operands, n, taken)) {
        return refusal;
    }
    const Position position = position_after(n, taken);
    const std::int64_t pile = position.capacity + 1;
    Solution solution;
    if (auto refusal = analyst.solve(n, position, solution)) {
        return refusal;
    }
    // Sorting comes after position_after has used taken, so the printed list is ascending whatever
    // order the moves were given in.
    std::sort(taken.begin(), taken.end());
    out << "n " << n << ", pile " << pile << ", taken: " << joined(taken, "none") << "\n";
    if (!solution.verdict.side_to_move_wins) {
        out << "The other side wins with best play: every move of the side to move loses.\n";
    } else {
        out << "The side to move wins with best play. Winning moves: "
            << joined(solution.verdict.winning_moves, "") << "\n";
    }
    return {};
}

std::optional<Failure> print_table(const Request& request, Analyst& analyst, std::ostream& out) {
    if (request.operands.size() != 1) {
        return bad_arguments("--table takes one number, MAX, and no position");
    }
    std::int32_t largest = 0;
    if (auto refusal = read_game_size(request.operands[0], "MAX", largest)) {
        return refusal;
    }
    if (auto refusal = analyst.check_memory(largest, position_after(largest, {}))) {
        return refusal;  // the largest game needs the most: refuse before the first line
    }
    out << " n  pile  winner  winning first moves\n";
    // Each row passes through analyst.solve, so each n is checked against memory again before it
    // is solved.
    for (std::int32_t n = 2; n <= largest; ++n) {
        Solution solution;
        if (auto refusal = analyst.solve(n, position_after(n, {}), solution)) {
            return refusal;
        }
        // The fields are fixed-width (%2d, %4d, %-6s) so the columns line up under the header;
        // snprintf truncates anything past 63 characters instead of overflowing.
        char line[64];
        std::snprintf(line, sizeof line, "%2d  %4d  %-6s  ", n, starting_pile(n),
                      solution.verdict.side_to_move_wins ? "first" : "second");
        // Each row is flushed as soon as it is solved, so rows show up while larger games are
        // still running, and a write failure is seen at once in the stream's state.
        out << line << joined(solution.verdict.winning_moves, "-") << "\n" << std::flush;
        if (!out) {
            return {};  // the output is gone: the failure is reported as the program ends
        }
    }
    return {};
}

std::optional<Failure> review(const Request& request, Analyst& analyst, std::ostream& out) {
    // A position the machine cannot hold is reviewed as beyond the solver.
    const auto solve = [&](std::int32_t n, const Position& position) -> std::optional<Verdict> {
        Solution solution;
        return analyst.solve(n, position, solution) ? std::nullopt : std::optional(solution.verdict);
    };
    return run_review(request.operands, request.moves, stdin, solve, out);
}

}  // namespace tolp::analysis
