// The reward item's art and count text.
#include "game/GUI/Home/ItemReward.h"

#include <string>

#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"

void ItemReward::Init(int count) {
    if (state) state->SetState(Type == TypeItemReward::Helicopter ? 1 : 0, true);
    if (txtCount) txtCount->text = "x" + std::to_string(count);
    isInited = true;
}
