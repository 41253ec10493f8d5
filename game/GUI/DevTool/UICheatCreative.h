// The creative panel of the level's interface, for promotional captures: a toggle that hides
// and shows the interface group, and a hide button that takes the panel and the developer
// controls off the screen while it stays where it is (invisible) to bring them back.
#pragma once

#include "engine/Core/Component.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Toggle;
}  // namespace Engine

class UICheatCreative : public Engine::Component {
    UNJAM_COMPONENT(UICheatCreative)
public:
    // ---- Set in the layout; any may be absent ----
    Engine::CanvasGroup* btnHide = nullptr;  // the hide button's alpha group
    Engine::Toggle* toggleHideUI = nullptr;
    Engine::GameObject* groupUI = nullptr;  // the interface group the toggle shows and hides

    bool isHideCheat = false;  // the next press hides (false) or brings back (true)

    // isHideCheat false; the toggle loses its listeners, turns on, and from then on shows
    // groupUI exactly while it is on.
    void Awake() override;
    // With h = isHideCheat: this panel and the level interface's RootUIController are set
    // active = h, the hide button's alpha is 1 when h and 0 otherwise; then isHideCheat = !h.
    void OnClickHideCheat();

    void RemapReferences(const Engine::CloneMap& map) override;
};
