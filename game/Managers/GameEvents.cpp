// Game events: a process-wide listener list, fed also by the framework's screen, analytics and
// ad reports.
#include "game/Managers/GameEvents.h"

#include <utility>

#include "framework/GUI/GUIManagerBase.h"
#include "framework/Services/Ads/AdReport.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Utils/Signal.h"

namespace {

// A static inside the function is built on first use, so subscribing works even while other static
// objects are still being set up.
Corvane::Signal<const GameEvent&>& Listeners() {
    static Corvane::Signal<const GameEvent&> listeners;
    return listeners;
}

// The framework knows nothing of the game; its reports are forwarded once someone listens.
void BridgeFramework() {
    static bool bridged = false;
    if (bridged) return;
    // Set before the subscriptions, which are not removed later. Without this flag every new
    // listener would add another set of forwards, and each report would arrive several times.
    bridged = true;
    Corvane::GUI::GUIManagerBase::ScreenChanged().Subscribe(
        [](const std::string& screen, bool shown) {
            GameEvent event;
            event.event = shown ? "ScreenShown" : "ScreenHidden";
            event.screen = screen;
            GameEvents::Emit(std::move(event));
        });
    Corvane::Services::AnalyticService::EventLogged().Subscribe(
        [](const Corvane::Services::AnalyticEvent& logged) {
            GameEvent event;
            event.event = "Analytics";
            event.name = logged.name;
            event.fields.emplace_back("module", std::to_string(static_cast<int>(logged.type)));
            if (logged.queued) event.fields.emplace_back("queued", "true");  // sent on the return
            // The prefix keeps a parameter that happens to be called "module" or "queued" apart
            // from the fields added above.
            for (const auto& [key, value] : logged.params)
                event.fields.emplace_back("param." + key, Corvane::Services::EventValueText(value));
            GameEvents::Emit(std::move(event));
        });
    Corvane::Services::AdReport::Sent().Subscribe([](const Corvane::Services::AdReport& report) {
        GameEvent event;
        event.event = "Ad";
        event.fields = {{"kind", report.kind}, {"outcome", report.outcome}};
        // An empty text is left out, so listeners must treat placement and error as optional.
        if (!report.placement.empty()) event.fields.emplace_back("placement", report.placement);
        if (!report.error.empty()) event.fields.emplace_back("error", report.error);
        GameEvents::Emit(std::move(event));
    });
}

}  // namespace

int GameEvents::Subscribe(Listener listener) {
    // Framework reports made before the first Subscribe are not forwarded or kept for later.
    BridgeFramework();
    return Listeners().Subscribe(std::move(listener));
}

void GameEvents::Unsubscribe(int id) {
    Listeners().Unsubscribe(id);
}

void GameEvents::Emit(GameEvent event) {
    // Listeners share this one copy by const reference; one that needs the event after returning
    // must copy it.
    Listeners().Emit(event);
}
