// Sits on a built view's root and tells its handler when the view is destroyed (a scene change,
// or the handler's own Destroy hide action), so the handler never keeps a dead view.
#pragma once

#include "engine/Core/Component.h"

namespace Corvane::GUI {

class GUIHandlerBase;

class GUIViewLink final : public Engine::Component {
    UNJAM_COMPONENT(GUIViewLink)
public:
    GUIViewLink() = default;
    // A copied view belongs to nobody.
    GUIViewLink(const GUIViewLink& other) : Component(other) {}

    GUIHandlerBase* owner = nullptr;

    void OnDestroy() override;
};

}  // namespace Corvane::GUI
