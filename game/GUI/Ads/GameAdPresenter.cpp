// The game's side of the demo ad network: the ad view and the banner strip.
#include "game/GUI/Ads/GameAdPresenter.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/GUI/GUIName.h"
#include "framework/Services/Ads/Demo/DemoAdSession.h"
#include "game/GUI/Ads/AdTemplates.h"
#include "game/GUI/Ads/DemoAdScreen.h"
#include "game/GUI/Ads/DemoBannerStrip.h"

using Corvane::GUI::GUIManagerBase;
using Corvane::GUI::GUIName;

namespace {

// Connects the ad network to the game's screens: a full-screen ad goes through the GUI manager
// with its session as show data, while the banner is a strip object looked up in the current scene
// and instantiated when none is found. No pointer to the view or the strip is kept between calls,
// so each call looks its target up again and copes with its absence.
DemoBannerStrip* FindStrip() {
    Engine::Scene* scene = Engine::Scene::Current();
    return scene ? scene->FindObjectOfType<DemoBannerStrip>(true) : nullptr;
}

}  // namespace

bool GameAdPresenter::ShowAd(std::shared_ptr<Corvane::Services::DemoAdSession> session) {
    // Both checks come before the session is moved into the parameters; false reports that nothing
    // was shown.
    if (!session || !GUIManagerBase::HasInstance()) return false;
    return GUIManagerBase::Instance()->ShowGUI(GUIName::GUI_DemoAdScreenHandler,
                                               {DemoAdScreen::Data{std::move(session)}});
}

void GameAdPresenter::HideAd(const Corvane::Services::DemoAdSession& session) {
    if (!GUIManagerBase::HasInstance()) return;
    GUIManagerBase* screens = GUIManagerBase::Instance();
    auto* view = screens->GetGUI<DemoAdScreen>(GUIName::GUI_DemoAdScreenHandler);
    // Only the view of this session: a newer ad keeps its own.
    if (view && view->session.get() == &session) screens->HideGUI(GUIName::GUI_DemoAdScreenHandler);
}

bool GameAdPresenter::ShowBanner() {
    DemoBannerStrip* strip = FindStrip();
    if (!strip) {
        Engine::Scene* scene = Engine::Scene::Current();
        if (!scene) return false;
        Engine::GameObject* made = Engine::Prefabs::Instantiate(*scene, kDemoBannerTemplate);
        if (!made) {
            Engine::Log::Error("GameAdPresenter: no banner template " +
                               std::string(kDemoBannerTemplate));
            return false;
        }
        // Done once, for a newly made strip: it then outlives a change of scene and can be found
        // again by later calls.
        scene->DontDestroyOnLoad(*made);
        strip = made->GetComponent<DemoBannerStrip>();
        if (!strip) return false;
    }
    // Activating the object brings on the strip's OnEnable, which reserves the banner's height at
    // the bottom of the canvas.
    strip->gameObject().SetActive(true);
    return true;
}

void GameAdPresenter::HideBanner() {
    // The strip is switched off, not destroyed, so the next ShowBanner can reuse it; its OnDisable
    // gives the reserved height back.
    if (DemoBannerStrip* strip = FindStrip()) strip->gameObject().SetActive(false);
}
