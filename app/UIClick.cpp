// Interface clicks by object path.
#include "app/UIClick.h"

#include "app/HeadlessSession.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"

// Finds an element by path, works out the middle of its screen rectangle and taps there. A missing
// object or rectangle gives no centre, and Click then returns false without touching the session.
std::optional<Engine::Vector2> UIClick::Centre(const Engine::Scene& scene,
                                               const std::string& path) {
    Engine::GameObject* target = scene.Find(path);
    return target ? Centre(*target) : std::nullopt;
}

std::optional<Engine::Vector2> UIClick::Centre(const Engine::GameObject& element) {
    auto* rect = element.GetComponent<Engine::RectTransform>();
    if (!rect) return std::nullopt;
    Engine::Rect r = rect->GetScreenRect();
    // A rectangle at x 100 with width 40 is tapped at x 120.
    return Engine::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool UIClick::Click(HeadlessSession& session, const std::string& path) {
    std::optional<Engine::Vector2> centre = Centre(session.scene(), path);
    if (!centre) return false;
    TapAt(session, *centre);
    return true;
}

void UIClick::TapAt(HeadlessSession& session, Engine::Vector2 pixels) {
    session.platform().Tap(pixels);
    // The tap must be queued first, because these frames are what carry it to the interface.
    session.platform().RunFrames(2);
}
