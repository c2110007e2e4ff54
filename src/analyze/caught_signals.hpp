// Ctrl-C and SIGTERM caught for a while: never where the process inherited
// them ignored (a background job of a shell script must go on ignoring
// them), and given back afterwards to whatever disposition they had.
#pragma once

#include <array>
#include <csignal>

namespace tolp::analysis {

class CaughtSignals {
public:
    using Handler = void (*)(int);

    // `handler` catches SIGINT and SIGTERM, but for one that is ignored.
    explicit CaughtSignals(Handler handler);
    // Each signal caught goes back to the disposition it had before.
    ~CaughtSignals();
    CaughtSignals(const CaughtSignals&) = delete;
    CaughtSignals& operator=(const CaughtSignals&) = delete;

private:
#ifdef _WIN32
    using Disposition = Handler;
#else
    using Disposition = struct sigaction;
#endif
    static constexpr std::array<int, 2> SIGNALS{SIGINT, SIGTERM};
    std::array<Disposition, 2> before_{};
    std::array<bool, 2> caught_{};
};

}  // namespace tolp::analysis
