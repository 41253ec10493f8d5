// The view side of a show or hide, and its back-key check.
#include "framework/GUI/GUIBase.h"

#include <utility>

#include "framework/GUI/GUIBackKey.h"
#include "framework/GUI/GUIHandlerBase.h"
#include "framework/GUI/GUIManagerBase.h"

namespace Corvane::GUI {

// Passes a view's show and hide on to its handler, adding a back-key entry on Show and dropping
// one on Hide. The handler calls these methods back, so its status must already be set by then.
bool GUIBase::Show(GUIParams parameter) {
    if (!handler_) return false;
    selfHide_ = false;
    ownBackKeyEntries_.push_back(onBackKeyAndroid_.Add([this] { OnBackKeyAndroid(); }));
    return handler_->Show(std::move(parameter));
}

void GUIBase::Hide(GUIParams parameter) {
    if (!handler_) return;
    selfHide_ = true;
    // The list is empty when a view that was built but not shown gets hidden.
    if (!ownBackKeyEntries_.empty()) {
        onBackKeyAndroid_.Remove(ownBackKeyEntries_.back());
        ownBackKeyEntries_.pop_back();
    }
    handler_->Hide(std::move(parameter));
}

void GUIBase::Update() {
    if (!handler_ || !GUIBackKey::WentDownThisFrame() || !GUIManagerBase::HasInstance()) return;
    if (GUIManagerBase::Instance()->IsGUIOnTop(handler_->guiName)) onBackKeyAndroid_.Invoke();
}

}  // namespace Corvane::GUI
