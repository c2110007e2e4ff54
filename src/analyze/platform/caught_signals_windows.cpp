// Catching signals on Windows, where signal() alone is at hand: a signal
// found ignored once the handler is set goes back to being ignored.
#include "analyze/caught_signals.hpp"

namespace tolp::analysis {

CaughtSignals::CaughtSignals(Handler handler) {
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
        before_[i] = std::signal(SIGNALS[i], handler);
        caught_[i] = before_[i] != SIG_IGN && before_[i] != SIG_ERR;
        if (before_[i] == SIG_IGN) {
            std::signal(SIGNALS[i], SIG_IGN);
        }
    }
}

CaughtSignals::~CaughtSignals() {
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
        if (caught_[i]) {
            std::signal(SIGNALS[i], before_[i]);
        }
    }
}

}  // namespace tolp::analysis
