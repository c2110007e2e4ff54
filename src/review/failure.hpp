// Why tolp-analyze did not do what it was asked, and the one table of the
// exit statuses it ends with: every command's, the review's included.
#pragma once

#include <string>
#include <utility>

namespace tolp::analysis {

// Exit statuses of tolp-analyze besides 0.
// The run could not be made: it would need more memory than it may have,
// ran out of it, could not start a thread, or could not read its input.
inline constexpr int CANNOT_RUN = 1;
// What it was given is wrong: the arguments, or a transcript or moves that
// are no game.
inline constexpr int BAD_INPUT = 2;

struct Failure {
    std::string reason;  // one line, outside text in it shown escaped
    int status;
    bool bad_arguments;  // the command line was wrong: a pointer to --help follows
};

// The command line was wrong.
inline Failure bad_arguments(std::string reason) { return {std::move(reason), BAD_INPUT, true}; }

// The input given is no game.
inline Failure no_game(std::string reason) { return {std::move(reason), BAD_INPUT, false}; }

// The run could not be made.
inline Failure cannot_run(std::string reason) { return {std::move(reason), CANNOT_RUN, false}; }

}  // namespace tolp::analysis
