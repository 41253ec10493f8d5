// The out-of-moves popup and the pedestrian-hit screen: templates and handlers.
#include "engine/Core/GameObject.h"
#include "framework/GUI/GUIAnimPresets.h"
#include "framework/GUI/GUIName.h"
#include "game/GUI/GameScreens.h"
#include "game/GUI/Popups/Failure/FailureTemplates.h"
#include "game/GUI/Popups/Failure/HitPerdestrianScreenHandler.h"
#include "game/GUI/Popups/Failure/OutOfMovePopupHandler.h"

using Corvane::GUI::GUIName;

// Makes both failure views available: their templates are registered first, then each view name is
// tied to its template and to a handler that pops the view in. A new failure popup needs both
// steps, and its template name must be the same in each.
void RegisterFailurePopups() {
    RegisterOutOfMovePopupPrefab();
    RegisterHitPerdestrianScreenPrefab();
    GameScreens::Register(GUIName::GUI_OutOfMovePopupHandler, kOutOfMovePopupTemplate,
                          GameScreens::PoppingIn<OutOfMovePopupHandler>());
    GameScreens::Register(GUIName::GUI_HitPerdestrianScreenHandler, kHitPerdestrianScreenTemplate,
                          GameScreens::PoppingIn<HitPerdestrianScreenHandler>());
}
