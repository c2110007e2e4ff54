// Where the process's cgroup is, in each hierarchy mounted here: the
// directories whose files may set a limit on it.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace tolp::analysis {

// The directories of the process's group in a cgroup hierarchy, from the
// hierarchy's root as mounted under `root` down to the group itself: each
// of them may set a limit. `controller` names a v1 hierarchy; empty means
// v2. Empty when the process is in no such hierarchy.
std::vector<std::filesystem::path> group_and_ancestors(const std::filesystem::path& root,
                                                       std::string_view controller);

}  // namespace tolp::analysis
