// The chest animation's moments.
#include "game/GUI/Home/RewardEvent.h"

#include "engine/Core/GameObject.h"
#include "engine/Visual/AnimationPlayer.h"

// Plays the chest's opening and passes its lid moment on to onShowReward, which RewardScreen sets
// before calling OnStartAnim so that it is ready when the moment comes.
void RewardEvent::OnStartAnim() {
    auto* player = gameObject().GetComponent<Engine::AnimationPlayer>();
    if (!player) return;
    player->SetEnabled(true);
    player->Play(kOpenState);
}

void RewardEvent::OnStopAnim() {
    if (auto* player = gameObject().GetComponentInChildren<Engine::AnimationPlayer>(true))
        player->SetEnabled(false);
}

void RewardEvent::ShowReward() {
    if (onShowReward) onShowReward();
}
