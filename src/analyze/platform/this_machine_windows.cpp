// What tolp-analyze may use of a Windows machine: free physical memory and
// the limits of the job object the process runs in, and the CPUs of its
// affinity mask.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <bit>
#include <thread>

#include "analyze/machine.hpp"
#include "analyze/smallest_limit.hpp"
#include "common/terminal.hpp"

namespace tolp::analysis {
namespace {

// Free physical memory, and the limits of the job object this process runs in.
void read_windows_memory(Machine& machine) {
    Smallest smallest;
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) {
        smallest.offer(status.ullAvailPhys, MEMORY_AVAILABLE);
        machine.address_space_available = status.ullAvailVirtual;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION job{};
    if (QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job, nullptr)) {
        const DWORD flags = job.BasicLimitInformation.LimitFlags;
        if ((flags & JOB_OBJECT_LIMIT_JOB_MEMORY) != 0) {
            // The job's present use is not told, only its peak, which is at least that.
            const std::uint64_t limit = job.JobMemoryLimit;
            const std::uint64_t used = job.PeakJobMemoryUsed;
            smallest.offer(limit > used ? limit - used : 0, JOB_MEMORY_LIMIT);
        }
        PROCESS_MEMORY_COUNTERS_EX counters{};
        if ((flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) != 0 &&
            GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                 sizeof counters)) {
            const std::uint64_t limit = job.ProcessMemoryLimit;
            const std::uint64_t used = counters.PrivateUsage;
            smallest.offer(limit > used ? limit - used : 0, JOB_MEMORY_LIMIT);
        }
    }
    machine.memory_available = smallest.limit().bytes;
    machine.memory_limit = smallest.limit().name;
}
// CPUs the scheduler may run this process on.
unsigned affinity_cpus() {
    DWORD_PTR process_mask = 0;
    DWORD_PTR system_mask = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask) && process_mask != 0) {
        return static_cast<unsigned>(std::popcount(process_mask));
    }
    return std::thread::hardware_concurrency();
}

}  // namespace

Machine this_machine() {
    Machine machine;
    machine.progress_to_terminal = is_terminal(stderr);
    read_windows_memory(machine);
    machine.cores = std::max(1u, affinity_cpus());
    return machine;
}

}  // namespace tolp::analysis
