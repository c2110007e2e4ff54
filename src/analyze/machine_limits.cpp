// The limits on memory and CPUs as the files of /proc and the cgroup
// hierarchies under a root tell them.
#include <algorithm>

#include "analyze/cgroups.hpp"
#include "analyze/machine.hpp"
#include "analyze/smallest_limit.hpp"
#include "analyze/system_files.hpp"
#include "analyze/whole_number.hpp"
#include "common/arithmetic.hpp"

namespace tolp::analysis {
namespace {

namespace fs = std::filesystem;

// A cgroup limit this large means none: cgroup v1 shows "no limit" as the
// largest page count times the page size, about 8 EiB.
constexpr std::uint64_t NO_LIMIT_ABOVE = std::uint64_t{1} << 62;

// The files of a cgroup hierarchy that tell its memory limit and usage.
struct MemoryFiles {
    const char* limit;
    const char* usage;
    const char* inactive_file;  // the entry of memory.stat for page cache the kernel drops first
};
constexpr MemoryFiles V2_MEMORY{"memory.max", "memory.current", "inactive_file"};
constexpr MemoryFiles V1_MEMORY{"memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file"};

// Each group's limit less its usage. The usage counts the group's page
// cache, and the part not touched lately goes before the group runs short,
// so it is not counted as used: else a group that has read many files would
// refuse runs that fit.
void offer_cgroup_limits(Smallest& smallest, const fs::path& root, std::string_view controller,
                         const MemoryFiles& files) {
    for (const fs::path& directory : group_and_ancestors(root, controller)) {
        const auto limit = number_in_file(directory / files.limit);  // "max" is none
        if (!limit || *limit >= NO_LIMIT_ABOVE) {
            continue;
        }
        const std::uint64_t usage = number_in_file(directory / files.usage).value_or(0);
        const std::uint64_t cache = number_after_key(directory / "memory.stat", files.inactive_file)
                                        .value_or(0);
        const std::uint64_t used = usage - std::min(usage, cache);
        smallest.offer(*limit > used ? *limit - used : 0, CGROUP_MEMORY_LIMIT);
    }
}

// CPUs a quota of `quota` microseconds per `period` gives, rounded up.
std::uint64_t cpus_of_quota(std::uint64_t quota, std::uint64_t period) {
    return std::max<std::uint64_t>(1, ceiling_division(quota, period));
}

}  // namespace

MemoryLimit memory_limit_under(const fs::path& root) {
    Smallest smallest;
    if (const auto available = kib_after_key(root / "proc/meminfo", "MemAvailable:")) {
        smallest.offer(*available, MEMORY_AVAILABLE);  // what the kernel could give without swapping
    }
    offer_cgroup_limits(smallest, root, "", V2_MEMORY);
    offer_cgroup_limits(smallest, root, "memory", V1_MEMORY);
    return smallest.limit();
}

unsigned cpus_under(const fs::path& root, unsigned affinity) {
    std::uint64_t cpus = std::max(1u, affinity);
    for (const fs::path& directory : group_and_ancestors(root, "")) {
        const auto text = read_text(directory / "cpu.max");  // "quota period", or "max period"
        const auto words = text ? words_of(*text) : std::vector<std::string_view>{};
        const auto quota = words.size() == 2 ? whole_number<std::uint64_t>(words[0]) : std::nullopt;
        const auto period = words.size() == 2 ? whole_number<std::uint64_t>(words[1]) : std::nullopt;
        if (quota && period && *period > 0) {
            cpus = std::min(cpus, cpus_of_quota(*quota, *period));
        }
    }
    for (const fs::path& directory : group_and_ancestors(root, "cpu")) {
        const auto quota = number_in_file(directory / "cpu.cfs_quota_us");  // -1 when none
        const auto period = number_in_file(directory / "cpu.cfs_period_us");
        if (quota && period && *period > 0) {
            cpus = std::min(cpus, cpus_of_quota(*quota, *period));
        }
    }
    return static_cast<unsigned>(cpus);
}

std::uint64_t address_space_under(const fs::path& root, std::uint64_t limit) {
    if (limit == UNLIMITED) {
        return UNLIMITED;
    }
    const std::uint64_t mapped = kib_after_key(root / "proc/self/status", "VmSize:").value_or(0);
    return limit > mapped ? limit - mapped : 0;
}

}  // namespace tolp::analysis
