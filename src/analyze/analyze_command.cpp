// tolp-analyze from its arguments to its exit status: the command asked
// for, and the one line that says why it failed.
#include "analyze/analyze_command.hpp"

#include <new>
#include <optional>
#include <string>

#include "analyze/analyst.hpp"
#include "analyze/arguments.hpp"
#include "analyze/commands.hpp"
#include "analyze/play_command.hpp"
#include "analyze/usage.hpp"
#include "review/failure.hpp"
#include "tolp/version.hpp"

namespace tolp::analysis {
namespace {

// The order of tests sets precedence: --help wins over --version, and both answer before an
// Analyst is built, so they never look at memory. After that come --review, then --play, then
// --table, and a plain position otherwise; read_request has already rejected the mixes that would
// make this order matter.
std::optional<Failure> analyze(std::span<const std::string_view> args, const Machine& machine,
                               const SolveOptions& seams, std::FILE* in, std::ostream& out,
                               std::ostream& err) {
    Request request;
    if (auto refusal = read_request(args, request)) {
        return refusal;
    }
    if (request.help) {
        out << usage_text();
        return {};
    }
    if (request.version) {
        out << "tolp-analyze " TOLP_VERSION "\n";
        return {};
    }
    Analyst analyst(request, machine, seams, err);
    if (request.review) {
        return review(request, analyst, out);
    }
    if (request.play) {
        return play(request, analyst, in, out);
    }
    return request.table ? print_table(request, analyst, out) : analyze_position(request, analyst, out);
}

}  // namespace

int run_analyze(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                const Machine& machine, const SolveOptions& seams) {
    return run_analyze(args, stdin, out, err, machine, seams);
}

int run_analyze(std::span<const std::string_view> args, std::FILE* in, std::ostream& out, std::ostream& err,
                const Machine& machine, const SolveOptions& seams) {
    // Only bad_alloc and ThreadStartFailure become a refusal with a reason here; any other
    // exception leaves run_analyze as it is.
    std::optional<Failure> refusal;
    try {
        refusal = analyze(args, machine, seams, in, out, err);
    } catch (const std::bad_alloc&) {
        refusal = cannot_run("out of memory");
    } catch (const ThreadStartFailure& e) {
        refusal = cannot_run(std::string("cannot start a thread: ") + e.what());
    }
    if (!refusal) {
        return 0;
    }
    // Every failure prints as one line with the program's name in front; the hint to --help is
    // added only for bad arguments, and the exit status is the one the Failure carries.
    err << "tolp-analyze: " << refusal->reason << "\n";
    if (refusal->bad_arguments) {
        err << "Try 'tolp-analyze --help'\n";
    }
    return refusal->status;
}

}  // namespace tolp::analysis
