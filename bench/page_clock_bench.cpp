// The clocks that the page's search could read, each measured from
// WebAssembly in a browser's worker: the cost of one reading, the best of
// five rounds. The search reads its clock at every position, so the
// cheapest monotonic millisecond clock is the one it uses (SearchClock,
// page_clock.hpp). Built with the page; the page's tests run it in
// Chromium and print its lines as figures (tests/web/figures.mjs).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "search/clock.hpp"

namespace {

EM_JS(double, performance_now_import, (), { return performance.now(); });
EM_JS(double, date_now_import, (), { return Date.now(); });

// Nanoseconds per call of `read`, the best of five rounds.
template <class Read>
double reading_ns(Read read) {
    constexpr int READINGS = 1'000'000;
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < 5; ++round) {
        double sink = 0;
        const double start = emscripten_get_now();
        for (int i = 0; i < READINGS; ++i) {
            sink += read();
        }
        best = std::min(best, (emscripten_get_now() - start) * 1e6 / READINGS);
        if (sink == 42) {
            std::puts("");
        }
    }
    return best;
}

template <class Clock>
double since_epoch(typename Clock::time_point t) {
    return static_cast<double>(t.time_since_epoch().count());
}

}  // namespace

int main() {
    const auto show = [](const char* clock, double ns) { std::printf("%s: %.0f ns\n", clock, ns); };
    show("the search's clock (Date.now() made monotonic)",
         reading_ns([] { return since_epoch<tolp::SearchClock>(tolp::SearchClock::now()); }));
    show("clock_ms()", reading_ns([] { return static_cast<double>(tolp::clock_ms()); }));
    show("Date.now(), imported", reading_ns(date_now_import));
    show("emscripten_date_now() (Date.now())", reading_ns(emscripten_date_now));
    show("gettimeofday() (Date.now())", reading_ns([] {
             timeval tv{};
             gettimeofday(&tv, nullptr);
             return static_cast<double>(tv.tv_usec);
         }));
    show("system_clock::now() (Date.now())",
         reading_ns([] { return since_epoch<std::chrono::system_clock>(std::chrono::system_clock::now()); }));
    show("performance.now(), imported", reading_ns(performance_now_import));
    show("emscripten_get_now() (performance.now())", reading_ns(emscripten_get_now));
    show("steady_clock::now() (performance.now())",
         reading_ns([] { return since_epoch<std::chrono::steady_clock>(std::chrono::steady_clock::now()); }));
    return 0;
}
