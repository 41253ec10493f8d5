// Shared steps of the home, result and reward screens.
#include "game/GUI/Home/ScreenFlow.h"

#include <memory>

#include "engine/Tween/Tweens.h"
#include "engine/UI/Text.h"
#include "framework/GUI/GUIManager.h"
#include "game/GUI/Startup/LoadingScreenVer2.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameService.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIManager;
using Corvane::GUI::GUIName;

// Gives the home screens their shared press feedback, loading cover, number count-up and player
// level. The helpers keep no state of their own and look services up at each call, so a missing
// one leads to a fallback: no feedback, an action run without a cover, or level 1.
void ScreenFlow::PressFeedback() {
    AudioController* audio = AudioController::Instance();
    if (!audio) return;
    audio->HapticSelection();
    audio->PlaySFX(SoundName::BtnPress);
}

void ScreenFlow::ThroughLoading(std::function<void()> onComplete) {
    auto* screens = GUIManager::Instance();
    bool shown = screens && screens->ShowGUI(GUIName::GUI_LoadingScreenVer2Handler,
                                             {LoadingScreenVer2::Data{onComplete}});
    // The action was copied into the loading screen's data, so it can still run here when that
    // screen couldn't be shown.
    if (!shown && onComplete) onComplete();
}

Engine::Tween ScreenFlow::CountText(Engine::Text& text, int from, int to, float duration,
                                    const std::string& id) {
    // Getter and setter share this counter, which lives as long as the tween. The text is held by
    // plain pointer and must outlive the tween or have it killed first.
    auto shown = std::make_shared<int>(from);
    text.text = std::to_string(from);
    Engine::Text* target = &text;
    return Engine::Tweens::To([shown] { return *shown; },
                              [shown, target](int v) {
                                  *shown = v;
                                  target->text = std::to_string(v);
                              },
                              to, duration)
        .SetTarget(target)
        .SetId(id)
        .OnComplete([target, to] { target->text = std::to_string(to); });
}

int ScreenFlow::PlayerLevel() {
    UserDataService* user = UserDataService::Instance();
    return user && user->IsInited() ? user->GetLevelByUserData() : 1;
}
