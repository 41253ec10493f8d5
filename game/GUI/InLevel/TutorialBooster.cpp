// Booster tutorial: page switch and the copied button.
#include "game/GUI/InLevel/TutorialBooster.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/UI/RectTransform.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/InLevel/SkillManager.h"
#include "game/Managers/AudioController.h"
#include "game/UserData/ItemInStorage.h"

// Switches the tutorial to one booster's page and puts a copy of that booster's bar button at the
// page's marked place. CloneButton drops the earlier copy before making the next, so repeated page
// changes leave at most one. The button field is the panel's handle on that copy and is cleared
// whenever the copy is destroyed.
void TutorialBooster::SetUpState(int state) {
    if (stateTutorial) stateTutorial->SetState(state);
    CloneButton(state);
}

void TutorialBooster::CloneButton(int state) {
    DropCopy();
    ItemInStorage* source = nullptr;
    if (skillManager && state == kHint) source = skillManager->btnHint;
    if (skillManager && state == kHelicopter) source = skillManager->btnHelicopter;
    // A state other than 0 or 1 ends here, as does a missing bar, button or target; the earlier
    // copy is already gone by then, so the page shows none.
    if (!source || !buttonPos) {
        Engine::Log::Error("TutorialBooster: no button to show for state " + std::to_string(state));
        return;
    }
    Engine::GameObject& copy =
        gameObject().GetScene().Instantiate(source->gameObject(), &buttonPos->gameObject());
    copy.SetActive(true);  // the bar's own button may still be hidden at this point
    // The copy brings along its offset within the bar: a button at x 200 there would land 200
    // units beside the target. Zeroing the position centres it on buttonPos.
    if (auto* rect = copy.GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {};
    copy.transform().SetLocalPosition({});
    button = &copy;
}

void TutorialBooster::OnClickClose() {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(SoundName::BtnPress);
    gameObject().SetActive(false);
    DropCopy();
}

void TutorialBooster::DropCopy() {
    // The null test lets this run when no copy was made, as on the first page or on closing after
    // a failed copy.
    if (button) gameObject().GetScene().Destroy(button);
    button = nullptr;
}

void TutorialBooster::OnDestroy() {
    button = nullptr;  // a child of the panel: it goes with it
}

void TutorialBooster::RemapReferences(const Engine::CloneMap& map) {
    stateTutorial = map.Remap(stateTutorial);
    buttonPos = map.Remap(buttonPos);
    button = map.Remap(button);
    skillManager = map.Remap(skillManager);
}
