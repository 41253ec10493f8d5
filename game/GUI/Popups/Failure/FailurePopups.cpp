// The out-of-moves popup and the pedestrian-hit screen: templates and handlers.
#include "engine/Core/GameObject.h"
#include "framework/GUI/GUIAnimPresets.h"
#include "framework/GUI/GUIName.h"
#include "game/GUI/GameScreens.h"
#include "game/GUI/Popups/Failure/FailureTemplates.h"
#include "game/GUI/Popups/Failure/HitPerdestrianScreenHandler.h"
#include "game/GUI/Popups/Failure/OutOfMovePopupHandler.h"

using Corvane::GUI::GUIHandlerBase;
using Corvane::GUI::GUIName;

namespace {

// Both pop in over the board.
template <class Handler>
GameScreens::HandlerFactory PoppingIn() {
    return [](Engine::GameObject& host) -> GUIHandlerBase& {
        auto& handler = host.AddComponent<Handler>();
        Corvane::GUI::GUIAnimPresets::PopupZoom(handler);
        return handler;
    };
}

}  // namespace

void RegisterFailurePopups() {
    RegisterOutOfMovePopupPrefab();
    RegisterHitPerdestrianScreenPrefab();
    GameScreens::Register(GUIName::GUI_OutOfMovePopupHandler, kOutOfMovePopupTemplate,
                          PoppingIn<OutOfMovePopupHandler>());
    GameScreens::Register(GUIName::GUI_HitPerdestrianScreenHandler, kHitPerdestrianScreenTemplate,
                          PoppingIn<HitPerdestrianScreenHandler>());
}
