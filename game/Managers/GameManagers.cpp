// Making a session's managers, each on an object of its own as the game names them.
#include "game/Managers/GameManagers.h"

#include "framework/MessageBus/MessageBus.h"
#include "framework/Services/Ads/AdsMAXHelper.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Ads/GoogleAdsManager.h"
#include "framework/Services/Analytics/ATTService.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/Analytics/AppsFlyerService.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/DailyPuzzleManager.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/UserData/UserDataService.h"

// The Game test is split into several blocks so that the shared managers keep their place in the
// order: analytics comes after remote configuration and before the ads services.
void GameManagers::Create(Engine::Scene& scene, Kind kind) {
    using namespace Corvane::Services;
    const bool game = kind == Kind::Game;
    if (game) {
        Corvane::MessageBus::Create(scene);
        FirebaseManager::Create(scene);
    }
    AnalyticService::Create(scene);
    if (game) {
        AppsFlyerService::Create(scene);
        ATTService::Create(scene);
        AdsMAXHelper::Create(scene);
        GoogleAdsManager::Create(scene);
        AdsManager::Create(scene);
        // A Board session gets no catalogue manager from here, so code used by both kinds must
        // test for an instance before it reads levels.
        GameConfigManager::Create(scene);
    }
    // Placed after the block above because the player record reads the catalogue's levels. Moving
    // it up would break that in a Game session.
    UserDataService::Create(scene);
    AudioController::Create(scene);
    GameplayManager::Create(scene);
    ClickableGameObject::Create(scene);
    if (game) DailyPuzzleManager::Create(scene);
}
