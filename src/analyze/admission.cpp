// The memory and address space a run needs, against the limits that bind.
#include "analyze/admission.hpp"

#include <cstdio>
#include <limits>
#include <string>

#include "solver/memory_estimate.hpp"

namespace tolp::analysis {
namespace {

// "1.5 GiB", "512 MiB", "64 KiB".
std::string size_text(std::uint64_t bytes) {
    // Picks the largest unit the size reaches, so 3 × 2^30 bytes prints "3.0 GiB" and 3 × 2^20
    // prints "3 MiB"; anything under 1 MiB prints in KiB.
    char text[32];
    if (bytes >= (std::uint64_t{1} << 30)) {
        std::snprintf(text, sizeof text, "%.1f GiB", static_cast<double>(bytes) / (1 << 30));
    } else if (bytes >= (std::uint64_t{1} << 20)) {
        std::snprintf(text, sizeof text, "%.0f MiB", static_cast<double>(bytes) / (1 << 20));
    } else {
        std::snprintf(text, sizeof text, "%.0f KiB", static_cast<double>(bytes) / (1 << 10));
    }
    return text;
}

}  // namespace

// Checks the limits in a fixed order and reports only the first one the estimate exceeds: a
// position the solver can't size, then --memory, then the machine's available memory, then address
// space.
std::optional<Failure> refusal_for_memory(std::int32_t n, const Position& position, unsigned threads,
                                          std::optional<std::uint64_t> memory_limit, const Machine& machine) {
    const MemoryNeed need = memory_needed(position, threads);
    const std::string game = "n = " + std::to_string(n);
    // The estimate marks a position it cannot size with the largest uint64 value.
    if (need.resident == std::numeric_limits<std::uint64_t>::max()) {
        return cannot_run(game + ": too many numbers can still be taken for the solver");
    }
    // "n = 36 needs about 1.3 GiB of memory, more than the 1.0 GiB this process may use (...)"
    const auto too_much = [&](std::uint64_t needed, const char* of_what, const std::string& than) {
        return cannot_run(game + " needs about " + size_text(needed) + " of " + of_what + ", more than " +
                          than);
    };
    // Without a --memory limit this check is skipped.
    if (memory_limit && need.resident > *memory_limit) {
        return too_much(need.resident, "memory",
                        std::string("the limit of ") + size_text(*memory_limit) + " (--memory)");
    }
    // An available-memory figure of 0 skips this check; the wording then depends on whether the
    // figure came from free memory or from a named process limit.
    if (machine.memory_available != 0 && need.resident > machine.memory_available) {
        const std::string
            whose = machine.memory_limit == MEMORY_AVAILABLE
                        ? " this machine has free"
                        : std::string(" this process may use (").append(machine.memory_limit).append(")");
        return too_much(need.resident, "memory",
                        std::string("the ") + size_text(machine.memory_available) + whose);
    }
    // Unlike memory, address space has no zero case that skips it.
    if (need.address_space > machine.address_space_available) {
        return too_much(need.address_space, "address space",
                        std::string("the ") + size_text(machine.address_space_available) +
                            " this process may still map (ulimit -v)");
    }
    // No refusal: every limit holds the estimate.
    return {};
}

}  // namespace tolp::analysis
