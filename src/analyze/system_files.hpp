// The small text files the system tells its limits in (/proc, a cgroup's
// files): read whole, in words, and as numbers. A file that is missing or
// unreadable reads as nothing, never as an error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolp::analysis {

// The whole of a small file; nullopt when it is missing, unreadable or empty.
std::optional<std::string> read_text(const std::filesystem::path& path);

// The whitespace-separated words of `text`.
std::vector<std::string_view> words_of(std::string_view text);

// The number a one-value file such as memory.max holds, if it holds one
// ("max" and "-1" are none).
std::optional<std::uint64_t> number_in_file(const std::filesystem::path& path);

// The number after `key` in a file of "key value" lines (/proc/meminfo,
// /proc/self/status, a cgroup's memory.stat).
std::optional<std::uint64_t> number_after_key(const std::filesystem::path& path, std::string_view key);

// A "key: value kB" line's value, in bytes.
std::optional<std::uint64_t> kib_after_key(const std::filesystem::path& path, std::string_view key);

}  // namespace tolp::analysis
