// The view templates of the start-up family: splash and the three loading covers.
#pragma once

inline constexpr const char* kSplashScreenTemplate = "GUI/SplashScreen";
inline constexpr const char* kLoadingScreenVer2Template = "GUI/LoadingScreenVer2";
inline constexpr const char* kLoadingScreenTemplate = "GUI/LoadingScreen";
inline constexpr const char* kLoadingAdsScreenTemplate = "GUI/LoadingAdsScreen";

// The covers draw above every other screen; the splash above them all.
inline constexpr int kLoadingScreenOrder = 90;
inline constexpr int kLoadingAdsScreenOrder = 95;
inline constexpr int kSplashScreenOrder = 100;

void RegisterSplashScreenPrefab();
void RegisterLoadingScreenVer2Prefab();
void RegisterLoadingScreenPrefab();
void RegisterLoadingAdsScreenPrefab();

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

// What every cover shares: the canvas named after the view, the sky, a soft horizon band and
// the game's name. Returns the title so a cover can move or size it.
Engine::Text& BuildSkyCover(Engine::GameObject& root, const char* viewName, int sortingOrder);
