// The command line of tolp-analyze: its options and operands, read before
// any command runs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "review/failure.hpp"

namespace tolp::analysis {

struct Request {
    bool table = false;
    bool review = false;
    bool moves = false;
    bool play = false;  // --play: a practice of the position against perfect play
    std::vector<std::string_view> operands;
    std::optional<unsigned> threads;
    std::optional<std::uint64_t> memory_limit;
    bool help = false;
    bool version = false;
};

// Reads `args` (without the program's name) into `request`. Options may
// stand anywhere before "--"; "--name=value" reads as "--name value".
std::optional<Failure> read_request(std::span<const std::string_view> args, Request& request);

}  // namespace tolp::analysis
