// Running tolp-analyze in-process with its arguments as strings: the exit
// status and what it wrote to each stream.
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

// On a machine of two cores whose free memory is not known, off a terminal.
inline Command analyze(const std::vector<std::string>& args) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out;
    std::ostringstream err;
    const int status = analysis::run_analyze(views, out, err, {2, 0, false});
    return {status, out.str(), err.str()};
}

}  // namespace tolp::testing
