// The screen manager: opens and closes every screen and popup by identifier and keeps each
// one's status and last show parameters. Views and transitions come with the screens.
#pragma once

#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/Core/SingletonBehaviour.h"
#include "framework/GUI/GUIName.h"
#include "framework/Utils/Signal.h"

namespace Corvane::GUI {

enum class GUIStatus : int {
    Invalid = 0,
    Ready = 1,
    Showing = 2,
    Showed = 3,
    Hiding = 4,
    Hidden = 5,
};

// Element 0, when present, is the target view's Data record.
using GUIParams = std::vector<std::any>;

class GUIManagerBase : public Engine::SingletonBehaviour<GUIManagerBase> {
    UNJAM_COMPONENT(GUIManagerBase)
public:
    // An identifier outside the table (or unassigned) does nothing and returns false.
    bool ShowGUI(int index, GUIParams parameter = {});
    void HideGUI(int index, GUIParams parameter = {});
    virtual void CloseAll();
    virtual void CloseAll(int exceptIndex);

    bool IsShowed(int index) const;
    bool HasGUIShowed() const;
    GUIStatus Status(int index) const;
    // The parameters of the latest show of that GUI (empty when never shown).
    const GUIParams& LastParameters(int index) const;

    // (identifier name, shown) for every show and hide, whoever the manager is.
    static Signal<const std::string&, bool>& ScreenChanged();

private:
    static bool IsAssigned(int index);

    std::array<GUIStatus, GUIName::Count> status_{};
    std::array<GUIParams, GUIName::Count> parameters_{};
};

}  // namespace Corvane::GUI
