// Running tolp-analyze in-process with its arguments as strings, on a
// machine the test describes: the exit status and what it wrote to each
// stream.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "analyze/analyze_command.hpp"

namespace tolp::testing {

struct Command {
    int status;
    std::string out;
    std::string err;
};

// The machine tests run on unless they say otherwise: two cores, its free
// memory not known, no limit on its address space, off a terminal.
inline const analysis::Machine TWO_CORES{.cores = 2};

// `seams` are the solver's, for tests that make memory or threads fail.
inline Command analyze(const std::vector<std::string>& args, const analysis::Machine& machine = TWO_CORES,
                       const analysis::SolveOptions& seams = {}) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out;
    std::ostringstream err;
    const int status = analysis::run_analyze(views, out, err, machine, seams);
    return {status, out.str(), err.str()};
}

}  // namespace tolp::testing
