// Catching signals with sigaction, without overriding an inherited
// "ignore", and giving them back.
#include "analyze/caught_signals.hpp"

namespace tolp::analysis {

// Where there is sigaction, an ignored signal is seen before any handler
// is set, so that no signal can slip in between.
CaughtSignals::CaughtSignals(Handler handler) {
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
        if (sigaction(SIGNALS[i], nullptr, &before_[i]) != 0 || before_[i].sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction catching {};
        catching.sa_handler = handler;
        sigemptyset(&catching.sa_mask);
        caught_[i] = sigaction(SIGNALS[i], &catching, nullptr) == 0;
    }
}

CaughtSignals::~CaughtSignals() {
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
        if (caught_[i]) {
            sigaction(SIGNALS[i], &before_[i], nullptr);
        }
    }
}

}  // namespace tolp::analysis
