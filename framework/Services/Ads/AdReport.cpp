// The ad services' report channel.
#include "framework/Services/Ads/AdReport.h"

#include <utility>

namespace Corvane::Services {

// The signal is a function-local static, built on the first call, so a listener and a sender get
// the same object whichever comes first.
Signal<const AdReport&>& AdReport::Sent() {
    static Signal<const AdReport&> sent;
    return sent;
}

void AdReport::Send(std::string kind, std::string placement, std::string outcome,
                    std::string error) {
    AdReport report{std::move(kind), std::move(placement), std::move(outcome), std::move(error)};
    Sent().Emit(report);
}

}  // namespace Corvane::Services
