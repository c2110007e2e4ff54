// What tolp-analyze does, how it is called, and its limits.
#include "analyze/usage.hpp"

#include "common/rules.hpp"
#include "solver/layered_solver.hpp"

namespace tolp::analysis {

// The help text states its limits through std::to_string of the constants, so it follows any
// change to LARGEST_SOLVED_N or LARGEST_GAME_N without the words being edited. The pile it
// describes rounds toward zero as starting_pile does: n = 5 starts with 25 / 4 = 6 tolps.
std::string usage_text() {
    // The adjacent literals join into one before the first +, which adds a std::string, so every
    // later + is a std::string concatenation. LARGEST_GAME_N is 46340 because 46340 squared,
    // 2147395600, fits in a signed 32-bit integer and 46341 squared, 2147488281, does not.
    return "Usage: tolp-analyze [OPTION]... N [TAKEN]...\n"
           "       tolp-analyze [OPTION]... --table MAX\n"
           "       tolp-analyze [OPTION]... --review [FILE]\n"
           "       tolp-analyze [OPTION]... --review --moves N K1 K2...\n"
           "       tolp-analyze [OPTION]... --play N [TAKEN]...\n"
           "\n"
           "Perfect play in Tolp 2 (the pile holds n*n/4 tolps; each number 1..n is\n"
           "used once; whoever takes the last tolp loses).\n"
           "\n"
           "  N [TAKEN]...     the game with numbers 1..N after the numbers TAKEN are gone:\n"
           "                   who wins with best play, and the winning moves\n"
           "  --table MAX      who wins each game from the start, for n = 2..MAX\n"
           "  --review [FILE]  the verdict on every move of a game played, and the first\n"
           "                   move that gave it away; FILE (standard input when absent\n"
           "                   or -) holds the game's output, such as a log kept with\n"
           "                   script(1)\n"
           "  --moves          with --review: the game is N and its moves in turn\n"
           "  --play           play the position N [TAKEN]... against perfect play: a move\n"
           "                   that gives the win away is refused, to try again; ? shows\n"
           "                   the winning moves\n"
           "  --threads N      threads for the analysis (default: the CPUs this process\n"
           "                   may run on)\n"
           "  --memory SIZE    refuse a run that would need more memory than SIZE\n"
           "                   bytes (suffix K, M or G for KiB, MiB or GiB)\n"
           "  -h, --help       this text\n"
           "  --version        the version\n"
           "\n"
           "N and MAX range from 2 to " +
           std::to_string(LARGEST_SOLVED_N) +
           ". A run that needs more memory than this process may\n"
           "use (free memory, a cgroup's limit, ulimit -v) is refused, with what it\n"
           "would need. A review takes games up to n = " +
           std::to_string(LARGEST_GAME_N) +
           " and marks the positions\n"
           "it cannot solve \"beyond the solver\".\n";
}

}  // namespace tolp::analysis
