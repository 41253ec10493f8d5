// The installed demo ad presenter.
#include "framework/Services/Ads/Demo/DemoAdPresenter.h"

#include <utility>

namespace Corvane::Services {

namespace {

// Keeps the one installed presenter in a static built on first use; installing another replaces
// it, and installing null makes Current return null.
std::shared_ptr<DemoAdPresenter>& Installed() {
    static std::shared_ptr<DemoAdPresenter> presenter;
    return presenter;
}

}  // namespace

void DemoAdPresenter::Install(std::shared_ptr<DemoAdPresenter> presenter) {
    Installed() = std::move(presenter);
}

DemoAdPresenter* DemoAdPresenter::Current() {
    return Installed().get();
}

}  // namespace Corvane::Services
