// The screen manager's operations: forwarding to the handler of an identifier, closing, and
// the on-top test.
#include "framework/GUI/GUIManagerBase.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/UI/Canvas.h"
#include "framework/GUI/GUIBase.h"

namespace Corvane::GUI {

namespace {

// Routes GUI calls to the handler at a list position, which doubles as that GUI's identifier.
// Calls that take an index go through HandlerAt, which turns a bad index or an empty entry into
// null, so one test covers both. Until SetHandlers has filled the list, ShowGUI returns false and
// Status gives Invalid. Status and canvas live in the handlers; the list holds plain pointers,
// which ForgetHandler has to null when a handler goes away.
int CanvasOrder(const GUIHandlerBase& handler) {
    return handler.GuiCanvas() ? handler.GuiCanvas()->sortingOrder : 0;
}

}  // namespace

void GUIManagerBase::SetHandlers(std::vector<GUIHandlerBase*> handlers) {
    listHandler_ = std::move(handlers);
    for (size_t i = 0; i < listHandler_.size(); ++i) {
        if (listHandler_[i]) listHandler_[i]->SetGuiId(static_cast<int>(i));
    }
}

// Nulls the entry instead of erasing it: erasing would shift later handlers down, so index 5 would
// reach the handler whose id is 6.
void GUIManagerBase::ForgetHandler(GUIHandlerBase* handler) {
    std::replace(listHandler_.begin(), listHandler_.end(), handler,
                 static_cast<GUIHandlerBase*>(nullptr));
}

GUIHandlerBase* GUIManagerBase::HandlerAt(int index) const {
    if (index < 0 || index >= static_cast<int>(listHandler_.size())) return nullptr;
    return listHandler_[static_cast<size_t>(index)];
}

bool GUIManagerBase::ShowGUI(int index, GUIParams parameter) {
    GUIHandlerBase* handler = HandlerAt(index);
    return handler && handler->Show(std::move(parameter));
}

void GUIManagerBase::HideGUI(int index, GUIParams parameter) {
    if (GUIHandlerBase* handler = HandlerAt(index)) handler->Hide(std::move(parameter));
}

void GUIManagerBase::CloseAll() {
    CloseAll(-1);
}

// The index -1 matches no entry, which is how the overload without arguments spares nothing.
void GUIManagerBase::CloseAll(int exceptIndex) {
    // By index: a hide may run code that changes the list.
    for (int i = 0; i < static_cast<int>(listHandler_.size()); ++i) {
        GUIHandlerBase* handler = HandlerAt(i);
        if (i == exceptIndex || !handler || handler->closedByOwner) continue;
        GUIStatus s = handler->Status();
        // A GUI already Hiding is passed over, so its running hide is not requested a second time.
        if (s == GUIStatus::Showing || s == GUIStatus::Showed) handler->Hide({});
    }
}

bool GUIManagerBase::IsShowed(int index) const {
    GUIHandlerBase* handler = HandlerAt(index);
    return handler && handler->IsShowed();
}

bool GUIManagerBase::HasGUIShowed() const {
    return std::any_of(listHandler_.begin(), listHandler_.end(),
                       [](const GUIHandlerBase* h) { return h && h->IsShowed(); });
}

GUIStatus GUIManagerBase::Status(int index) const {
    GUIHandlerBase* handler = HandlerAt(index);
    return handler ? handler->Status() : GUIStatus::Invalid;
}

const GUIParams& GUIManagerBase::LastParameters(int index) const {
    // Static because a reference is returned; a local would be gone before the caller reads it.
    static const GUIParams kNone;
    GUIHandlerBase* handler = HandlerAt(index);
    return handler ? handler->LastParameters() : kNone;
}

bool GUIManagerBase::IsGUI(int index, const GUIBase* gUIBase) const {
    GUIHandlerBase* handler = HandlerAt(index);
    return handler && gUIBase && gUIBase->Handler() == handler;
}

bool GUIManagerBase::IsGUIOnTop(const std::string& guiName) const {
    if (guiName.empty()) return false;
    int asking = 0;
    std::optional<int> top;
    for (const GUIHandlerBase* h : listHandler_) {
        if (!h) continue;
        if (h->guiName == guiName) asking = CanvasOrder(*h);  // the last match wins
        if (h->IsShowed() && h->GuiCanvas() && h->processBackKey) {
            int order = CanvasOrder(*h);
            // The first candidate is compared with itself, so negative orders count: a lone GUI at
            // -5 gives -5, not 0. With 10 and 30 shown, top ends at 30, and GUIs sharing the
            // highest order all pass.
            top = std::max(top.value_or(order), order);
        }
    }
    if (asking != top.value_or(0)) return false;
    Engine::Log::Info("--layer gui on top : " + std::to_string(asking));
    return true;
}

Signal<const std::string&, bool>& GUIManagerBase::ScreenChanged() {
    static Signal<const std::string&, bool> signal;
    return signal;
}

void GUIManagerBase::OnDestroy() {
    listHandler_.clear();  // handlers destroyed after us must not reach into the list
    SingletonBehaviour<GUIManagerBase>::OnDestroy();
}

}  // namespace Corvane::GUI
