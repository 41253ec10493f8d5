// What the demo ad network needs of the game to put an ad on screen: the full-screen ad view
// and the banner strip. The game installs one; without it a show fails with a display error.
#pragma once

#include <memory>

namespace Corvane::Services {

class DemoAdSession;

class DemoAdPresenter {
public:
    virtual ~DemoAdPresenter() = default;
    // Puts the session's view over the game; false when it cannot.
    virtual bool ShowAd(std::shared_ptr<DemoAdSession> session) = 0;
    // Takes the session's view away (after its close).
    virtual void HideAd(const DemoAdSession& session) = 0;
    virtual bool ShowBanner() = 0;
    virtual void HideBanner() = 0;

    static void Install(std::shared_ptr<DemoAdPresenter> presenter);
    static DemoAdPresenter* Current();
};

}  // namespace Corvane::Services
