// The start-up sequence, the splash progress, and the home and play switch.
#include "game/Managers/GameService.h"

#include "game/GUI/Startup/LoadingScreenVer2.h"

#include <algorithm>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/GUI/GUIManager.h"
#include "framework/MessageBus/MessageBus.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Ads/GoogleAdsManager.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/Analytics/AppsFlyerService.h"
#include "framework/Services/Analytics/UserPropertiesTracker.h"
#include "framework/Services/Location/LocationService.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "game/GUI/Startup/LoadingScreen.h"
#include "game/GUI/Startup/SplashScreen.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIManager;
using Corvane::GUI::GUIName;
using Corvane::GUI::GUIStatus;
using namespace Corvane::Services;

namespace {

// Null in a session without screens, so callers test the result. The cast relies on the registered
// screen manager being a GUIManager.
GUIManager* Screens() {
    return GUIManager::HasInstance() ? static_cast<GUIManager*>(GUIManager::Instance()) : nullptr;
}

// A screen still on its way in counts as up, so a loading screen can be closed before its opening
// has ended. Without a screen manager nothing is up.
bool IsUp(int gui) {
    GUIManager* screens = Screens();
    if (!screens) return false;
    GUIStatus status = screens->Status(gui);
    return status == GUIStatus::Showed || status == GUIStatus::Showing;
}

}  // namespace

GameService& GameService::CreateForStartup(Engine::Scene& scene) {
    GameService* service = nullptr;
    scene.Build("GameService", nullptr, [&service](Engine::GameObject& root) {
        service = &root.AddComponent<GameService>();
        // Set inside the build callback and not after Build returns, because Awake reads it to
        // decide whether the start-up sequence runs.
        service->RunStartup = true;
        // Lives as long as the service: it measures the whole run's foreground time.
        root.AddComponent<UserPropertiesTracker>();
        // Finds the country and world time once; offline it only reads the device language.
        root.AddComponent<LocationService>();
    });
    return *service;
}

void GameService::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate leaves before it installs hooks or listens for reloads; otherwise one reload
    // request would start the level twice.
    if (!IsRegisteredInstance()) return;
    IsDebug = IsDebugMode;
    InstallAdsHooks();
    // The hooks and this listener are wanted in every session, so they come before the RunStartup
    // test. The lambda holds this, which is why OnDestroy has to unsubscribe it.
    reloadListener_ = GameplayManager::ReloadAsked().Subscribe([this] { PlayGame("", false); });
    if (!RunStartup) return;

    if (GUIManager* screens = Screens()) {
        // The splash gets a function and not a number, so it can read the progress afresh as
        // Update moves it.
        screens->ShowGUI(GUIName::GUI_SplashScreenHandler,
                         {SplashScreen::Data{[this] { return progress; }}});
    }
    StartupBegan().Emit();
    // A creative build records footage: no ads, the creative developer interface on. The
    // developer screen owns those switches; they are stored where it reads them.
    if (IsCreativeMode) {
        Engine::PlayerPrefs::SetInt(AdsManager::kEnableAdsKey, 0);
        Engine::PlayerPrefs::SetInt("GameConfig_EnableCreativeUI", 1);
    }
    Engine::Application::SetTargetFrameRate(kTargetFrameRate);
    Engine::Application::SetKeepScreenOn(true);
    Engine::Log::SetEnabled(IsDebugMode);
    IsDebug = IsDebugMode;
    StartCoroutine(IStartup());
}

void GameService::OnDestroy() {
    // A duplicate never subscribed and has no listener id of its own to give back.
    if (IsRegisteredInstance()) GameplayManager::ReloadAsked().Unsubscribe(reloadListener_);
    SingletonBehaviour::OnDestroy();
}

// The ads code reaches game state only through these functions. Each one looks its manager up when
// called and has a fallback, so none depends on the manager existing yet or still: no record means
// level 1 and ads not removed, no service means the built-in FirebaseConfig values.
void GameService::InstallAdsHooks() {
    AdsManager::GameHooks hooks;
    hooks.isNoAds = [] {
        return UserDataService::HasInstance() && UserDataService::Instance()->NoAdsActive();
    };
    hooks.stopMusic = [] {
        if (AudioController::HasInstance()) AudioController::Instance()->ForceStopBgMusic();
    };
    hooks.resumeMusic = [] {
        if (AudioController::HasInstance()) AudioController::Instance()->ResumeBgMusic();
    };
    hooks.remoteAdsInterval = [] {
        return GameService::HasInstance()
                   ? GameService::Instance()->FirebaseRemoteConfig.AdsInterval
                   : FirebaseConfig{}.AdsInterval;
    };
    hooks.playerLevel = [] {
        return UserDataService::HasInstance() ? UserDataService::Instance()->GetLevelByUserData()
                                              : 1;
    };
    hooks.minLevelShowOpenAds = [] {
        return GameService::HasInstance()
                   ? GameService::Instance()->FirebaseRemoteConfig.MinLevelShowOpenAds
                   : FirebaseConfig{}.MinLevelShowOpenAds;
    };
    AdsManager::SetGameHooks(std::move(hooks));
}

void GameService::Update() {
    // Progress grows by one per second up to the ceiling that IStartup sets, so a full bar takes
    // at least a second however fast the steps are. At 0.48 with a ceiling of 0.5, a frame of 0.05
    // s stops at 0.5. Lowering progressMax would pull the bar back.
    progress = std::clamp(std::min(progress + Engine::Time::DeltaTime(), progressMax), 0.0f, 1.0f);
}

// The steps run strictly one after another, since later ones use what earlier ones filled: the ads
// steps need FirebaseRemoteConfig, and the app-open decision also needs the player record. Each
// step raises progressMax to say how far the bar may go, while Update does the moving.
Engine::Routine GameService::IStartup() {
    // 0: message bus and the remote configuration bridge.
    progressMax = 0.0f;
    Corvane::MessageBus::Instance()->Initialize();
    FirebaseManager::Instance()->Init();
    progressMax = 0.1f;
    Engine::Routine remoteInit = IWaitRemoteInit();
    co_await std::move(remoteInit);

    // 1: this run's remote values, or what the bridge holds.
    progressMax = 0.11f;
    // Fills FirebaseRemoteConfig, so everything that reads ids, intervals or level limits from it
    // must come after this.
    Engine::Routine remoteCheck = ICheckRemoteConfig();
    co_await std::move(remoteCheck);

    // 2: the version check has nothing to do yet.
    progressMax = 0.12f;
    co_await Engine::WaitForNextFrame();

    // 3: the player record.
    progressMax = 0.13f;
    Engine::Routine record = UserDataService::Instance()->Init();
    co_await std::move(record);

    // 4: the level catalogue.
    progressMax = 0.14f;
    Engine::Routine catalogue = GameConfigManager::Instance()->IInit();
    co_await std::move(catalogue);

    progressMax = 0.15f;
    co_await Engine::WaitForSeconds(0.2f);

    // 6: app-open and banner ads.
    progressMax = 0.2f;
    InitOpenAndBannerAds();
    progressMax = 0.5f;
    co_await Engine::WaitForEndOfFrame();

    // 7: attribution, then the ad orchestration with the attribution id.
    progressMax = 0.7f;
    InitAdServices();
    co_await Engine::WaitForSeconds(0.1f);

    progressMax = 0.9f;
    co_await Engine::WaitForSeconds(0.1f);

    // 9: let the bar run to the end.
    progressMax = 1.0f;
    // The bar moves one unit per second, so the rest of it is also the time left: at 0.6 this
    // waits 0.4 s. The wait below covers what frame timing leaves over.
    co_await Engine::WaitForSeconds(1.0f - progress);
    co_await Engine::WaitUntil([this] { return progress >= 1.0f; });

    // 10: the app-open ad for players far enough in.
    const int level = UserDataService::Instance()->GetLevelByUserData();
    // Both conditions come from remote values, and the limit itself counts: with a minimum of 5, a
    // player at level 5 gets the ad. The routine is awaited, so the home screen comes after it.
    if (FirebaseRemoteConfig.GoogleAdsNetwork.IsEnableOpenAds &&
        level >= FirebaseRemoteConfig.MinLevelShowOpenAds) {
        Engine::Routine openAd = GoogleAdsManager::Instance()->IShowAppOpenAd();
        co_await std::move(openAd);
    }

    // 11
    FinishStartup();
}

Engine::Routine GameService::IWaitRemoteInit() {
    FirebaseManager* remote = FirebaseManager::Instance();
    const float start = Engine::Time::RealtimeSinceStartup();
    // Polled once per frame, and passed without waiting when the service is already up. The two
    // other ways out both load the stored configuration, so start-up goes on in each case and the
    // parse in ICheckRemoteConfig has values to work from.
    while (!remote->IsInitialized()) {
        // A service that answered "not available" will not start later: no use waiting.
        if (remote->IsDependencyCheckFailed()) {
            Engine::Log::Error(
                "GameService: the remote configuration service is not available; "
                "going on with the stored, shipped or built-in configuration");
            remote->LoadStoredConfig();
            co_return;
        }
        // Covers a service that neither starts nor reports a failure, which would otherwise hold
        // the splash forever.
        if (Engine::Time::RealtimeSinceStartup() - start >= kRemoteInitLimitSeconds) {
            Engine::Log::Error("GameService: the remote configuration service did not start in " +
                               std::to_string(static_cast<int>(kRemoteInitLimitSeconds)) +
                               " s; going on with the stored, shipped or built-in configuration");
            // What the fetch would have started from: the local copy or the shipped text.
            remote->LoadStoredConfig();
            co_return;
        }
        co_await Engine::WaitForNextFrame();
    }
}

Engine::Routine GameService::ICheckRemoteConfig() {
    FirebaseManager* remote = FirebaseManager::Instance();
    const float start = Engine::Time::RealtimeSinceStartup();
    // Done on a completed fetch, and on a failed one too: it cannot complete later this run.
    do {
        // Waiting before the test means that one frame passes even offline. After that, a finished
        // fetch, a lost connection or the time limit each end the wait.
        co_await Engine::WaitForNextFrame();
    } while (!remote->IsRemoteConfigFetchEnded() &&
             Engine::Application::InternetReachability() !=
                 Engine::NetworkReachability::NotReachable &&
             Engine::Time::RealtimeSinceStartup() - start < kRemoteFetchLimitSeconds);
    // Runs however the wait ended. Without a completed fetch it parses the values the bridge
    // already holds.
    FirebaseRemoteConfig = remote->ParseConfig<FirebaseConfig>();
}

void GameService::InitOpenAndBannerAds() {
    GoogleAdsConfig adsConfig;
    adsConfig.EnableOpenAds = FirebaseRemoteConfig.GoogleAdsNetwork.IsEnableOpenAds;
    adsConfig.OpenAdsId = FirebaseRemoteConfig.GoogleAdsNetwork.OpenIdAndroid;
    adsConfig.BannerAdsId = FirebaseRemoteConfig.GoogleAdsNetwork.BannerIdAndroid;
    adsConfig.OpenAdsCapingTime = kOpenAdsCapingTime;
    GoogleAdsManager::Instance()->Init(adsConfig);
}

// The short way for sessions that skip IStartup: the same configuration and ads steps in the same
// order, but with stored values and no waiting. The configuration must be parsed first, as both
// ads steps read it.
void GameService::StartServicesWithoutStartup() {
    FirebaseManager* remote = FirebaseManager::Instance();
    remote->LoadStoredConfig();
    FirebaseRemoteConfig = remote->ParseConfig<FirebaseConfig>();
    InitOpenAndBannerAds();
    InitAdServices();
}

void GameService::InitAdServices() {
    AppsFlyerService* attribution = AppsFlyerService::Instance();
    // Attribution is initialised first because its id is handed to the ads manager below.
    attribution->Init(FirebaseRemoteConfig.AppsflyerInfo.AppKey,
                      FirebaseRemoteConfig.AppsflyerInfo.AppId, IsDebugMode, false);
    const AdsData& mediation = FirebaseRemoteConfig.MAXAdsNetwork;
    AdsManager* ads = AdsManager::Instance();
    ads->Init(mediation.Key, mediation.RewardIdAndroid, mediation.InterstitialIdAndroid,
              mediation.BannerIdAndroid, attribution->GetAppsFlyerId());
    // Set after Init, so the remote interval is the value that stands.
    ads->TimeIntervalAds = static_cast<float>(FirebaseRemoteConfig.AdsInterval);
}

void GameService::FinishStartup() {
    AnalyticService* analytics = AnalyticService::Instance();
    analytics->LogEvent("loading_success", ANALYTIC_MODULE::FIREBASE);
    // Marks players within their first day: a value of 0.4 days logs both events, 1.0 only the
    // first.
    if (UserDataService::Instance()->DayUserPlayed() < 1.0)
        analytics->LogEvent("loading_success_d0", ANALYTIC_MODULE::FIREBASE);
    // Set before the screens change, so anything the home screen triggers already sees start-up as
    // done.
    isStartupDone = true;
    if (GUIManager* screens = Screens()) {
        screens->HideGUI(GUIName::GUI_SplashScreenHandler);
        screens->ShowGUI(GUIName::GUI_HomeScreenHandler);
    }
}

// Returns while the level is still loading; the outcome shows later, through the callback in
// ILoadGameplay.
void GameService::PlayGame(const std::string& uiname, bool iswin) {
    StartCoroutine(ILoadGameplay(uiname, iswin));
}

Engine::Routine GameService::ILoadGameplay(std::string /*UIName*/, bool /*isWin*/) {
    // Strictly above the limit, unlike the app-open ad: with a limit of 5, banners begin at level
    // 6.
    if (UserDataService::Instance()->GetLevelByUserData() > FirebaseRemoteConfig.MinLevelBannerAds)
        AdsManager::Instance()->ShowBannerAds();
    GameplayManager* gameplay = GameplayManager::Instance();
    if (!gameplay) co_return;
    // Both outcomes take the loading screen away: success uncovers the level, and failure goes
    // through ShowGUIHome, which also closes it, so a failed load does not leave the player behind
    // it.
    Engine::Routine load = gameplay->IInit([this](bool isSuccess) {
        if (isSuccess) {
            PlayAnimOpenLoadScreen();
        } else {
            ShowGUIHome();
        }
    });
    co_await std::move(load);
}

void GameService::PlayExtraMap(ExtraMap map) {
    GameplayManager* gameplay = GameplayManager::Instance();
    if (!gameplay) return;
    // The map must be handed over before PlayGame, which starts the load that is to use it.
    gameplay->BeginExtraMap(std::move(map));
    PlayGame();
}

void GameService::Home() {
    GUIManager* screens = Screens();
    // The way home is passed to the loading screen as a callback, so the board is recycled when
    // that screen calls back and not at the tap.
    bool shown = screens && screens->ShowGUI(GUIName::GUI_LoadingScreenVer2Handler,
                                             {LoadingScreenData{[this] { ShowGUIHome(); }}});
    // Without a loading screen nothing would ever call back: go home at once.
    if (!shown) ShowGUIHome();
}

void GameService::ShowGUIHome() {
    // The board and any extra map are put away before the home screen shows, so the next PlayGame
    // does not start from the extra map.
    if (GameplayManager* gameplay = GameplayManager::Instance()) {
        gameplay->Recycle();
        gameplay->EndExtraMap();
    }
    if (GUIManager* screens = Screens()) screens->ShowGUI(GUIName::GUI_HomeScreenHandler);
    // Comes last, so that the home screen is already there when the loading screen opens. When
    // none is up, this does nothing.
    PlayAnimOpenLoadScreen();
}

void GameService::PlayAnimOpenLoadScreen() {
    GUIManager* screens = Screens();
    if (!screens) return;
    // A stand-in view (tests, a screen without its own class) is simply hidden.
    auto view = [screens](int gui) {
        // A missing handler gives null, which the casts below turn into null again, so that case
        // ends in HideGUI like a view of another class.
        auto* handler = screens->GetHandler<Corvane::GUI::GUIHandlerBase>(gui);
        return handler ? handler->Gui() : nullptr;
    };
    // The two loading screens are tested separately, as either may be up. CloseLoading and
    // PlayOpenAnim let the view end in its own way, which a plain hide would skip.
    if (IsUp(GUIName::GUI_LoadingScreenVer2Handler)) {
        if (auto* loading =
                dynamic_cast<LoadingScreenVer2*>(view(GUIName::GUI_LoadingScreenVer2Handler)))
            loading->CloseLoading();
        else
            screens->HideGUI(GUIName::GUI_LoadingScreenVer2Handler);
    }
    if (IsUp(GUIName::GUI_LoadingScreenHandler)) {
        if (auto* older = dynamic_cast<LoadingScreen*>(view(GUIName::GUI_LoadingScreenHandler)))
            older->PlayOpenAnim();
        else
            screens->HideGUI(GUIName::GUI_LoadingScreenHandler);
    }
}
