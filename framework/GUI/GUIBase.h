// Base of every screen and popup view: receives the show parameters, the four show/hide
// notifications and the back key while its GUI is on top.
#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "framework/GUI/GUIActionList.h"
#include "framework/GUI/GUITypes.h"

namespace Engine {
class AnimationPlayer;
}

namespace Corvane::GUI {

class GUIHandlerBase;

class GUIBase : public Engine::Component {
    UNJAM_COMPONENT(GUIBase)
public:
    GUIBase() = default;
    GUIBase(const GUIBase& other) : Component(other), animController(other.animController) {}

    // Set on the template; used by AnimationClip transitions.
    Engine::AnimationPlayer* animController = nullptr;

    // Overrides do their own work (store data, refresh texts) and then call these.
    // Show: false without a handler; otherwise clears the self-hide mark, adds one back-key
    // entry of its own and returns the handler's Show.
    virtual bool Show(GUIParams parameter = {});
    // Hide: marks the view as hiding itself, drops one of its own back-key entries and asks the
    // handler to hide.
    virtual void Hide(GUIParams parameter = {});
    virtual void OnBeginShowing() {}
    virtual void OnEndShowing() {}
    virtual void OnBeginHidding() {}
    virtual void OnEndHidding() {}
    virtual void OnBackKeyAndroid() {}

    // Views overriding Update call GUIBase::Update() so the back key keeps working.
    void Update() override;

    GUIHandlerBase* Handler() const { return handler_; }
    void SetHandler(GUIHandlerBase* handler) { handler_ = handler; }
    bool SelfHide() const { return selfHide_; }
    // Run when the back key goes down while this GUI is on top.
    GUIActionList& BackKeyActions() { return onBackKeyAndroid_; }

private:
    GUIHandlerBase* handler_ = nullptr;
    bool selfHide_ = false;
    GUIActionList onBackKeyAndroid_;
    std::vector<int> ownBackKeyEntries_;  // ids of the entries Show added
};

}  // namespace Corvane::GUI
