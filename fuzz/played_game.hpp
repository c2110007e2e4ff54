// A game played on the fuzzer's answers, with no time to search: what it
// printed and the status it ended with.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/console.hpp"
#include "game/game.hpp"
#include "memory_file.hpp"

namespace tolp::fuzzing {

struct PlayedGame {
    int status = 0;
    std::string output;
};

inline PlayedGame play(const std::string& input) {
    auto in = open_bytes(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    char* output = nullptr;
    std::size_t output_size = 0;
    std::FILE* out = open_memstream(&output, &output_size);
    Console console(in.get(), false, out, false);
    const char* argv[] = {"tolp", "0", nullptr};
    PlayedGame game;
    game.status = run_game(2, argv, console);
    std::fclose(out);
    game.output.assign(output, output_size);
    std::free(output);
    return game;
}

}  // namespace tolp::fuzzing
