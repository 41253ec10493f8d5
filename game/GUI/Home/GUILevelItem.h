// One marker of the home screen's level path: passed, current or ahead of the player's level.
#pragma once

#include <optional>

#include "engine/Core/Component.h"

namespace Engine {
class Text;
class VisualStateSwitcher;
}  // namespace Engine

// The marker's look, as the index of vsPassedLevel's state.
enum class LevelItemState : int { Passed = 0, Current = 1, Ahead = 2 };

class GUILevelItem : public Engine::Component {
    UNJAM_COMPONENT(GUILevelItem)
public:
    struct Data {
        int LevelID = 0;
    };

    std::optional<Data> data;
    GUILevelItem* ItemBefore = nullptr;
    Engine::Text* txtLevel = nullptr;
    Engine::VisualStateSwitcher* vsPassedLevel = nullptr;
    Engine::GameObject* goLineToAfterItem = nullptr;

    void Init(Data value, GUILevelItem* itemBefore);
    // Nothing without data; reads the player's level.
    void Refresh();

    static LevelItemState StateFor(int levelId, int playerLevel);
    LevelItemState State() const { return state_; }

private:
    LevelItemState state_ = LevelItemState::Ahead;
};
