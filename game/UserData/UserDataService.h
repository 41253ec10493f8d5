// The player record as the board and level play see it: where the player is and the
// triple-coin flag of the current map. Persistence comes with the full record.
#pragma once

#include "engine/Core/SingletonBehaviour.h"

class UserDataService : public Engine::SingletonBehaviour<UserDataService> {
    UNJAM_COMPONENT(UserDataService)
public:
    int Level = 1;
    int SubLevel = 0;
    bool isX3Money = false;  // the last car of the map was paid three times over

    int GetLevelByUserData() const { return Level; }
    int GetSubLevelByUserData() const { return SubLevel; }
    void SetX3Reward() { isX3Money = true; }
    void ClearX3Reward() { isX3Money = false; }
    bool IsX3Reward() const { return isX3Money; }
    // IsEnd of the level-play manager's map for the current SubLevel; false without one.
    bool IsEndMap() const;

    // Tells analytics where the player is while this record is the live one.
    void Awake() override;
    void OnDestroy() override;
};
