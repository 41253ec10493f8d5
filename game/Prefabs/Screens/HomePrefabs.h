// The view templates of the home family: home, result and reward screens.
#pragma once

#include <string>

#include "engine/Math/Vector2.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

inline constexpr const char* kHomeScreenTemplate = "GUI/HomeScreen";
inline constexpr const char* kResultScreenTemplate = "GUI/ResultScreen";
inline constexpr const char* kRewardScreenTemplate = "GUI/RewardScreen";

// Canvas orders: the result and reward screens cover the in-level interface; the loading
// cover draws above them all.
inline constexpr int kHomeScreenOrder = 10;
inline constexpr int kResultScreenOrder = 30;
inline constexpr int kRewardScreenOrder = 35;

void RegisterHomeScreenPrefab();
void RegisterResultScreenPrefab();
void RegisterRewardScreenPrefab();

// A round coin that takes no touches: counters, the coin block, the flying coins.
Engine::Image& CoinIcon(Engine::GameObject& parent, const std::string& name, Engine::Vector2 centre,
                        float diameter);
