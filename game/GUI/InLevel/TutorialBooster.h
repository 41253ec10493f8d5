// The booster tutorial panel: a page per booster, with a copy of that booster's button shown
// where the page points at it.
#pragma once

#include "engine/Core/Component.h"

namespace Engine {
class GameObject;
class Transform;
class VisualStateSwitcher;
}  // namespace Engine

class SkillManager;

class TutorialBooster : public Engine::Component {
    UNJAM_COMPONENT(TutorialBooster)
public:
    static constexpr int kHint = 0;
    static constexpr int kHelicopter = 1;

    Engine::VisualStateSwitcher* stateTutorial = nullptr;  // 0 hint page, 1 helicopter page
    Engine::Transform* buttonPos = nullptr;                // where the copy goes
    Engine::GameObject* button = nullptr;                  // the copy while the panel is open
    SkillManager* skillManager = nullptr;                  // the bar whose buttons are copied

    void SetUpState(int state);
    // A copy of the booster bar's button for state; any earlier copy goes first.
    void CloneButton(int state);
    // Hides the panel and destroys the copy.
    void OnClickClose();

    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void DropCopy();
};
