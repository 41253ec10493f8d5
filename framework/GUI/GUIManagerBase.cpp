// Screen manager: status per identifier, show parameters, and the show/hide reports.
#include "framework/GUI/GUIManagerBase.h"

#include <utility>

namespace Corvane::GUI {

bool GUIManagerBase::IsAssigned(int index) {
    return GUIName::Name(index) != nullptr;
}

bool GUIManagerBase::ShowGUI(int index, GUIParams parameter) {
    if (!IsAssigned(index)) return false;
    parameters_[index] = std::move(parameter);
    // Showing again passes the new parameters on but is not a second appearance.
    if (status_[index] == GUIStatus::Showed) return true;
    status_[index] = GUIStatus::Showed;
    ScreenChanged().Emit(GUIName::Name(index), true);
    return true;
}

void GUIManagerBase::HideGUI(int index, GUIParams /*parameter*/) {
    if (!IsAssigned(index) || status_[index] != GUIStatus::Showed) return;
    status_[index] = GUIStatus::Hidden;
    ScreenChanged().Emit(GUIName::Name(index), false);
}

void GUIManagerBase::CloseAll() {
    CloseAll(-1);
}

void GUIManagerBase::CloseAll(int exceptIndex) {
    for (int i = 0; i < GUIName::Count; ++i) {
        if (i != exceptIndex) HideGUI(i);
    }
}

bool GUIManagerBase::IsShowed(int index) const {
    return IsAssigned(index) && status_[index] == GUIStatus::Showed;
}

bool GUIManagerBase::HasGUIShowed() const {
    for (GUIStatus s : status_) {
        if (s == GUIStatus::Showed) return true;
    }
    return false;
}

GUIStatus GUIManagerBase::Status(int index) const {
    return IsAssigned(index) ? status_[index] : GUIStatus::Invalid;
}

const GUIParams& GUIManagerBase::LastParameters(int index) const {
    static const GUIParams kNone;
    return IsAssigned(index) ? parameters_[index] : kNone;
}

Signal<const std::string&, bool>& GUIManagerBase::ScreenChanged() {
    static Signal<const std::string&, bool> signal;
    return signal;
}

}  // namespace Corvane::GUI
