// Finding the process's cgroup: /proc/self/cgroup names it, and
// /proc/self/mountinfo tells where its hierarchy is mounted.
#include "analyze/cgroups.hpp"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "analyze/system_files.hpp"

namespace tolp::analysis {
namespace {

namespace fs = std::filesystem;

// `item` is one of the words of the comma-separated `list`.
bool listed(std::string_view list, std::string_view item) {
    for (std::size_t begin = 0; begin <= list.size();) {
        const std::size_t end = std::min(list.find(',', begin), list.size());
        if (list.substr(begin, end - begin) == item) {
            return true;
        }
        begin = end + 1;
    }
    return false;
}

// The process's group in a hierarchy, from /proc/self/cgroup: "0::/path"
// for v2, "id:controller,...:/path" for v1.
std::optional<std::string> group_of_process(const fs::path& root, std::string_view controller) {
    const bool v2 = controller.empty();
    const auto text = read_text(root / "proc/self/cgroup");
    if (!text) {
        return std::nullopt;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) {
            continue;
        }
        const std::string_view id = std::string_view(line).substr(0, first);
        const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
        if (v2 ? id == "0" && controllers.empty() : listed(controllers, controller)) {
            return line.substr(second + 1);
        }
    }
    return std::nullopt;
}

// Where a hierarchy is mounted, and which of its groups the mount shows.
struct Mount {
    std::string root;
    std::string point;
};

// The hierarchy's mount, from /proc/self/mountinfo: "id parent dev root
// mount-point options... - type source super-options".
Mount mount_of(const fs::path& root, std::string_view controller) {
    const bool v2 = controller.empty();
    Mount mount{"/", v2 ? "/sys/fs/cgroup" : "/sys/fs/cgroup/" + std::string(controller)};
    if (const auto text = read_text(root / "proc/self/mountinfo")) {
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);) {
            const auto words = words_of(line);
            const auto dash = std::find(words.begin(), words.end(), "-");
            if (dash - words.begin() < 5 || words.end() - dash < 4) {
                continue;
            }
            const std::string_view type = dash[1];
            if (v2 ? type == "cgroup2" : type == "cgroup" && listed(dash[3], controller)) {
                return {std::string(words[3]), std::string(words[4])};
            }
        }
    }
    return mount;
}

}  // namespace

std::vector<fs::path> group_and_ancestors(const fs::path& root, std::string_view controller) {
    const auto group = group_of_process(root, controller);
    if (!group) {
        return {};  // not in such a hierarchy
    }
    const Mount mount = mount_of(root, controller);
    // The group's path below the mount's root. A group outside what the mount
    // shows ("/../.." from inside another cgroup namespace) leaves only the
    // mount's own group to read.
    std::string_view below = *group;
    const bool under_mount = mount.root == "/" ||
                             (below.starts_with(mount.root) &&
                              (below.size() == mount.root.size() || below[mount.root.size()] == '/'));
    if (!under_mount || below.find("/..") != std::string_view::npos) {
        below = {};
    } else if (mount.root != "/") {
        below.remove_prefix(mount.root.size());
    }
    std::vector<fs::path> directories{root / fs::path(mount.point).relative_path()};
    for (const fs::path& part : fs::path(below).relative_path()) {
        directories.push_back(directories.back() / part);
    }
    return directories;
}

}  // namespace tolp::analysis
