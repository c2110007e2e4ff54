// `tolp-analyze --play`: the position admitted as N [TAKEN]... admits it,
// then the practice's dialogue between the player's lines and the output.
#include "analyze/play_command.hpp"

#include <cstring>
#include <vector>

#include "analyze/operands.hpp"
#include "analyze/typed_line.hpp"
#include "practice/practice.hpp"
#include "practice/practice_answer.hpp"

namespace tolp::analysis {

std::optional<Failure> play(const Request& request, Analyst& analyst, std::FILE* in, std::ostream& out) {
    std::int32_t n = 0;
    std::vector<std::int32_t> taken;
    if (auto refusal = read_position(request.operands, n, taken)) {
        return refusal;
    }
    if (auto refusal = analyst.check_memory(n, position_after(n, taken))) {
        return refusal;  // the first position needs the most: refuse before a word
    }
    std::optional<Failure> beyond;
    Practice practice(n, taken, [&](const Position& position) -> std::optional<Verdict> {
        Solution solution;
        beyond = analyst.solve(n, position, solution);
        return beyond ? std::nullopt : std::optional(solution.verdict);
    });
    out << practice.start() << std::flush;
    while (!practice.over() && out) {
        // One byte past the longest answer is enough to tell that a line is too long.
        const TypedLine line = read_typed_line(in, LONGEST_PRACTICE_ANSWER + 1);
        if (line.kind == TypedLine::Kind::error) {
            out << "\n" << std::flush;
            return cannot_run(std::string("cannot read standard input: ") + std::strerror(line.error));
        }
        if (line.kind == TypedLine::Kind::end) {
            out << "\n" << std::flush;  // the shell's prompt on a line of its own
            break;
        }
        out << practice.answer(line.text) << std::flush;
    }
    if (practice.beyond()) {
        return beyond.value_or(cannot_run("a position is beyond the solver"));
    }
    return {};
}

}  // namespace tolp::analysis
