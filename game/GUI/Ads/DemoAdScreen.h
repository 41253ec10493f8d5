// The demo ad network's full-screen ad: a sponsor card, a countdown to the reward or to the
// close button, and the close button that ends the ad.
#pragma once

#include <memory>

#include "framework/GUI/GUIBase.h"

namespace Corvane::Services {
class DemoAdSession;
}  // namespace Corvane::Services
namespace Engine {
class Button;
class Image;
class GameObject;
class Text;
}  // namespace Engine

class DemoAdScreen : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(DemoAdScreen)
public:
    struct Data {
        std::shared_ptr<Corvane::Services::DemoAdSession> Session;
    };

    // Set by the template.
    Engine::Text* title = nullptr;
    Engine::Text* countdown = nullptr;
    Engine::GameObject* closeButton = nullptr;
    Engine::Image* progress = nullptr;  // a filled bar

    std::shared_ptr<Corvane::Services::DemoAdSession> session;

    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    void Update() override;
    void OnClickClose();
    // The back key closes the ad only when its close button would.
    void OnBackKeyAndroid() override { OnClickClose(); }
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Refresh();
};
