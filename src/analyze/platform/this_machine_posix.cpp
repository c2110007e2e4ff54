// What tolp-analyze may use of a POSIX machine: the limits that /proc and
// the cgroup hierarchies tell, the address space that ulimit -v leaves, and
// the CPUs of the process's affinity.
#include <sys/resource.h>
#ifdef __linux__
#include <sched.h>
#endif

#include <thread>

#include "analyze/machine.hpp"
#include "common/terminal.hpp"

namespace tolp::analysis {
namespace {

// CPUs the scheduler may run this process on.
unsigned affinity_cpus() {
#ifdef __linux__
    // A machine of more than 1024 CPUs does not fit the set: counted below.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace

Machine this_machine() {
    Machine machine;
    machine.progress_to_terminal = is_terminal(stderr);
    const MemoryLimit memory = memory_limit_under("/");
    machine.memory_available = memory.bytes;
    machine.memory_limit = memory.name;
    if (rlimit limit{}; getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        machine.address_space_available = address_space_under("/", limit.rlim_cur);
    }
    machine.cores = cpus_under("/", affinity_cpus());
    return machine;
}

}  // namespace tolp::analysis
