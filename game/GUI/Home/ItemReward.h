// One booster item the reward screen reveals: its art and its count.
#pragma once

#include "engine/Core/Component.h"

namespace Engine {
class Text;
class VisualStateSwitcher;
}  // namespace Engine

enum class TypeItemReward : int { Hint = 0, Helicopter = 1 };

class ItemReward : public Engine::Component {
    UNJAM_COMPONENT(ItemReward)
public:
    TypeItemReward Type = TypeItemReward::Hint;
    Engine::VisualStateSwitcher* state = nullptr;  // 0 hint art, 1 helicopter art
    Engine::Text* txtCount = nullptr;
    bool isInited = false;

    void Init(int count);
};
