// The screen manager: one handler per GUI identifier (its place in the list), opening and
// closing screens and popups, and the on-top test of the back key. There is no screen stack: a
// popup leaves whatever is below it shown.
#pragma once

#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/SingletonBehaviour.h"
#include "framework/GUI/GUIHandlerBase.h"
#include "framework/GUI/GUIName.h"
#include "framework/GUI/GUITypes.h"
#include "framework/Utils/Signal.h"

namespace Corvane::GUI {

class GUIBase;

class GUIManagerBase : public Engine::SingletonBehaviour<GUIManagerBase> {
    UNJAM_COMPONENT(GUIManagerBase)
public:
    // The handlers in identifier order; an entry may be null. Each handler learns its id.
    void SetHandlers(std::vector<GUIHandlerBase*> handlers);
    const std::vector<GUIHandlerBase*>& Handlers() const { return listHandler_; }
    // Clears the entry of a handler that is going away.
    void ForgetHandler(GUIHandlerBase* handler);

    // An identifier outside the list, or an empty entry, does nothing and returns false.
    bool ShowGUI(int index, GUIParams parameter = {});
    void HideGUI(int index, GUIParams parameter = {});
    // Hides, in list order, every GUI that is showing or shown (ready ones are left alone),
    // except those their owner closes.
    virtual void CloseAll();
    virtual void CloseAll(int exceptIndex);

    bool IsShowed(int index) const;
    bool HasGUIShowed() const;
    GUIStatus Status(int index) const;
    // The parameters of the latest show of that GUI (empty when never shown).
    const GUIParams& LastParameters(int index) const;
    // The handler at index is the view's handler.
    bool IsGUI(int index, const GUIBase* gUIBase) const;
    // Whether the GUI of that name draws highest among the shown GUIs taking the back key.
    bool IsGUIOnTop(const std::string& guiName) const;

    template <class T>
    T* GetHandler(int index) const {
        return dynamic_cast<T*>(HandlerAt(index));
    }
    // The view as T; null without a view (a view of another type is logged).
    template <class T>
    T* GetGUI(int index) const {
        GUIHandlerBase* handler = HandlerAt(index);
        return handler ? handler->GetGUI<T>() : nullptr;
    }

    // (identifier name, shown) when a GUI starts to show and when it is hidden.
    static Signal<const std::string&, bool>& ScreenChanged();

    void OnDestroy() override;

private:
    GUIHandlerBase* HandlerAt(int index) const;

    std::vector<GUIHandlerBase*> listHandler_;
};

}  // namespace Corvane::GUI
