// Player record seam: the level position for analytics and the current map's end flag.
#include "game/UserData/UserDataService.h"

#include "framework/Services/Analytics/AnalyticService.h"
#include "game/Managers/GameplayManager.h"

using Corvane::Services::AnalyticService;
using Corvane::Services::PlayerLevel;

bool UserDataService::IsEndMap() const {
    if (!GameplayManager::HasInstance()) return false;
    const auto& maps = GameplayManager::Instance()->listMapData;
    if (SubLevel < 0 || SubLevel >= static_cast<int>(maps.size())) return false;
    return maps[static_cast<size_t>(SubLevel)].IsEnd;
}

void UserDataService::Awake() {
    SingletonBehaviour::Awake();
    if (!IsRegisteredInstance()) return;
    AnalyticService::SetPlayerLevelSource([this] { return PlayerLevel{Level, SubLevel}; });
}

void UserDataService::OnDestroy() {
    if (IsRegisteredInstance()) AnalyticService::SetPlayerLevelSource({});
    SingletonBehaviour::OnDestroy();
}
