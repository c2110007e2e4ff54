// The operands of a position, N [TAKEN]..., and of --table MAX: numbers
// read whole and held to the solver's games, and a position that leaves
// tolps to take.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "review/failure.hpp"

namespace tolp::analysis {

// Reads N or MAX (named `what` in messages) into `n`: a game the solver answers.
std::optional<Failure> read_game_size(std::string_view text, const char* what, std::int32_t& n);

// Reads the taken numbers of a game with numbers 1..n into `taken`: each
// from 1..n, none twice.
std::optional<Failure> read_taken(std::span<const std::string_view> texts, std::int32_t n,
                                  std::vector<std::int32_t>& taken);

// Reads a position, N [TAKEN]..., into `n` and `taken`: a game the solver
// answers, and taken numbers that leave at least one tolp.
std::optional<Failure> read_position(std::span<const std::string_view> operands, std::int32_t& n,
                                     std::vector<std::int32_t>& taken);

}  // namespace tolp::analysis
