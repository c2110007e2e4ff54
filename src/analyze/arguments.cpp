// Reading the options of tolp-analyze, and the sizes that --memory takes.
#include "analyze/arguments.hpp"

#include <string>
#include <utility>

#include "analyze/whole_number.hpp"
#include "review/shown.hpp"

namespace tolp::analysis {
namespace {

// The most threads --threads asks for: as many CPUs as Linux's affinity set
// can name (CPU_SETSIZE). More threads than CPUs only take turns, and each
// maps address space of its own.
constexpr unsigned MAX_THREADS = 1024;

// A size in bytes: digits, then optionally K, M or G (powers of 1024).
std::optional<std::uint64_t> parse_size(std::string_view text) {
    std::uint64_t unit = 1;
    if (!text.empty()) {
        switch (text.back()) {
        case 'K':
        case 'k': unit = std::uint64_t{1} << 10; break;
        case 'M':
        case 'm': unit = std::uint64_t{1} << 20; break;
        case 'G':
        case 'g': unit = std::uint64_t{1} << 30; break;
        default: break;
        }
    }
    // A suffix is stripped only when it was recognised: "4G" becomes 4 with unit 2^30, giving
    // 4294967296, while "4x" keeps unit 1 and the whole text goes to whole_number, which then
    // decides whether it is a number.
    if (unit != 1) {
        text.remove_suffix(1);
    }
    const auto value = whole_number<std::uint64_t>(text);
    // Dividing instead of multiplying keeps the check itself from wrapping: "17179869184G" is 2^34
    // times 2^30 = 2^64, which is past UINT64_MAX, so it is refused.
    if (!value || *value > UINT64_MAX / unit) {
        return std::nullopt;
    }
    return *value * unit;
}

// The arguments not read yet, in order.
class Arguments {
public:
    explicit Arguments(std::span<const std::string_view> args) : rest_(args) {}
    bool at_end() const { return rest_.empty(); }
    // Precondition: not at_end(), since front() on an empty span is undefined.
    std::string_view next() {
        const std::string_view arg = rest_.front();
        rest_ = rest_.subspan(1);
        return arg;
    }
    // Hands back every argument left and empties the rest, so at_end() then holds.
    std::span<const std::string_view> all() { return std::exchange(rest_, {}); }

private:
    std::span<const std::string_view> rest_;
};

// The option `name` into `request`; its value is `attached` (written after
// "=") or else the next argument.
std::optional<Failure> read_option(std::string_view name, std::optional<std::string_view> attached,
                                   Arguments& args, Request& request) {
    // An attached value is used even when empty ("--memory=" gives ""). Without one, the next
    // argument is consumed whatever it looks like, so "--threads --help" reads "--help" as the
    // count and fails. Only when no argument is left is nullopt returned.
    const auto take_value = [&]() -> std::optional<std::string_view> {
        if (attached || args.at_end()) {
            return attached;
        }
        return args.next();
    };
    if (name == "-h" || name == "--help") {
        request.help = true;
    } else if (name == "--version") {
        request.version = true;
    } else if (name == "--table") {
        const auto max = take_value();
        if (!max) {
            return bad_arguments("--table needs a number, MAX");
        }
        request.table = true;
        // MAX is stored as an operand, not a field, so print_table later insists on exactly one
        // operand and parses it there.
        request.operands.push_back(*max);
    } else if (name == "--review" || name == "--moves") {
        (name == "--review" ? request.review : request.moves) = true;
        if (name == "--review" && attached) {
            request.operands.push_back(*attached);  // --review=FILE as --review FILE
        }
    } else if (name == "--play") {
        request.play = true;
    } else if (name == "--threads") {
        const auto text = take_value();
        const auto count = text ? whole_number<unsigned>(*text) : std::nullopt;
        if (!count || *count < 1 || *count > MAX_THREADS) {
            return bad_arguments("--threads needs a number from 1 to " + std::to_string(MAX_THREADS));
        }
        request.threads = *count;
    } else if (name == "--memory") {
        const auto text = take_value();
        const auto size = text ? parse_size(*text) : std::nullopt;
        if (!size) {
            return bad_arguments("--memory needs a size such as 4G, 512M or 1000000");
        }
        request.memory_limit = *size;
    } else {
        return bad_arguments("unknown option " + shown(name));
    }
    // This test runs after the flag is already set, but the failure still ends the run: "--play=x"
    // gives "--play takes no value".
    if (attached &&
        (name == "-h" || name == "--help" || name == "--version" || name == "--moves" || name == "--play")) {
        return bad_arguments(std::string(name) + " takes no value");
    }
    return std::nullopt;
}

}  // namespace

// Operands are string_views into args, so args must outlive the Request.
std::optional<Failure> read_request(std::span<const std::string_view> args, Request& request) {
    Arguments rest(args);
    while (!rest.at_end()) {
        std::string_view arg = rest.next();
        // After "--" every argument is an operand, even one that starts with '-'.
        if (arg == "--") {
            const auto operands = rest.all();
            request.operands.insert(request.operands.end(), operands.begin(), operands.end());
            break;
        }
        // "-" alone is an operand, but "-5" counts as an option and fails as unknown.
        if (arg.size() < 2 || arg[0] != '-') {
            request.operands.push_back(arg);
            continue;
        }
        std::optional<std::string_view> value;
        // Only long options split, at the first '=', so "--memory=4G" gives "--memory" and "4G",
        // and a value may itself hold '='.
        if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        if (auto failure = read_option(arg, value, rest, request)) {
            return failure;
        }
    }
    // The mixes are tested only after every argument is read, so order does not matter: "--moves
    // --review" is accepted.
    if (request.moves && !request.review) {
        return bad_arguments("--moves goes with --review");
    }
    if (request.review && request.table) {
        return bad_arguments("--review and --table do not go together");
    }
    if (request.play && (request.review || request.table)) {
        return bad_arguments(std::string("--play and ") + (request.review ? "--review" : "--table") +
                             " do not go together");
    }
    return {};
}

}  // namespace tolp::analysis
