// The full-screen demo ad: texts from the session's clock, the close button once allowed.
#include "game/GUI/Ads/DemoAdScreen.h"

#include <string>
#include <utility>

#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "framework/Services/Ads/Demo/DemoAdSession.h"
#include "game/GUI/Popups/Small/PopupData.h"

using Corvane::Services::DemoAdSession;

// Mirrors a demo ad session onto the view: Show takes the session from its parameters and fills
// the widgets before the base show, and Update repeats the same Refresh on each run. The view has
// no clock of its own, so the texts, the bar and the close button follow what the shared session
// reports. Closing goes the other way, from the button to the session.
bool DemoAdScreen::Show(Corvane::GUI::GUIParams parameter) {
    std::optional<Data> data = FirstData<Data>(parameter);
    // Parameters without a Data entry leave the session null, which also drops one kept from an
    // earlier show; Refresh then returns at once and the widgets stay as they were.
    session = data ? data->Session : nullptr;
    Refresh();
    return GUIBase::Show(std::move(parameter));
}

void DemoAdScreen::Update() {
    GUIBase::Update();
    Refresh();
}

void DemoAdScreen::Refresh() {
    if (!session) return;
    const int seconds = session->CountdownSeconds();
    if (title) {
        switch (session->GetKind()) {
            case DemoAdSession::Kind::Rewarded:
                title->text = "Rewarded ad";
                break;
            case DemoAdSession::Kind::Interstitial:
                title->text = "Ad break";
                break;
            case DemoAdSession::Kind::AppOpen:
                title->text = "Welcome back";
                break;
        }
    }
    if (countdown) {
        if (session->IsRewarded())
            countdown->text = session->RewardGranted()
                                  ? std::string("Reward earned!")
                                  : "Reward in " + std::to_string(seconds) + " s";
        else
            countdown->text = seconds > 0 ? "You can close in " + std::to_string(seconds) + " s"
                                          : std::string("Thanks for watching");
    }
    if (progress) progress->SetFillAmount(session->Progress());
    if (closeButton) closeButton->SetActive(session->CanClose());
}

void DemoAdScreen::OnClickClose() {
    // The network takes the view away and tells the game: the session owns the close.
    if (std::shared_ptr<DemoAdSession> shown = session) shown->Close();
}

void DemoAdScreen::RemapReferences(const Engine::CloneMap& map) {
    GUIBase::RemapReferences(map);
    title = map.Remap(title);
    countdown = map.Remap(countdown);
    closeButton = map.Remap(closeButton);
    progress = map.Remap(progress);
}
