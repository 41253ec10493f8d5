// The level marker's state, number and connecting line.
#include "game/GUI/Home/GUILevelItem.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/Home/ScreenFlow.h"

// Turns a level number and the player's level into a marker's look. Init stores the number and the
// previous marker, then calls Refresh, which can be run again alone once the player's level has
// changed.
void GUILevelItem::Init(Data value, GUILevelItem* itemBefore) {
    data = value;
    ItemBefore = itemBefore;
    if (goLineToAfterItem && ItemBefore) goLineToAfterItem->SetActive(true);
    Refresh();
}

LevelItemState GUILevelItem::StateFor(int levelId, int playerLevel) {
    // At player level 5, level 4 is passed, 5 current and 6 ahead.
    if (levelId < playerLevel) return LevelItemState::Passed;
    if (levelId == playerLevel) return LevelItemState::Current;
    return LevelItemState::Ahead;
}

void GUILevelItem::Refresh() {
    if (!data) return;
    state_ = StateFor(data->LevelID, ScreenFlow::PlayerLevel());
    if (vsPassedLevel) vsPassedLevel->SetState(static_cast<int>(state_));
    if (state_ == LevelItemState::Current && goLineToAfterItem) goLineToAfterItem->SetActive(true);
    if (txtLevel) txtLevel->text = std::to_string(data->LevelID);
}
