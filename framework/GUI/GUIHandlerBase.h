// One per GUI: builds the view from its template on first use, runs the show and hide
// sequences, tracks the GUI's status, and disables or destroys the view after hiding.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Log.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"
#include "engine/Tween/AnimationCurve.h"
#include "engine/Visual/AnimationPlayer.h"
#include "framework/GUI/GUIActionList.h"
#include "framework/GUI/GUITypes.h"

namespace Engine {
class Camera;
class Canvas;
class GameObject;
}  // namespace Engine

namespace Corvane::GUI {

class GUIBase;
class GUIViewLink;

class GUIHandlerBase : public Engine::Component {
    UNJAM_COMPONENT(GUIHandlerBase)
public:
    // ---- Settings of the handler in the scene ----
    std::string guiPrefabObj;    // the view's template name (Engine::Prefabs)
    bool processBackKey = true;  // takes part in the back key's on-top test
    std::string guiName;         // the name the on-top test asks for
    // CloseAll leaves it shown: its owner closes it (an ad's view ends with its ad, which
    // reports the end to whoever asked for it).
    bool closedByOwner = false;
    Engine::Camera* guiCamera = nullptr;
    GUIAnimationType guiAnimType = GUIAnimationType::None;
    GUIAnimShowHide showAnim = GUIAnimShowHide::Direct;
    GUIAnimShowHide hideAnim = GUIAnimShowHide::Direct;
    Engine::AnimationCurve showCurve;
    Engine::AnimationCurve hideCurve;
    Engine::AnimationPlayer::ClipPtr showAnimClip;
    Engine::AnimationPlayer::ClipPtr hideAnimClip;
    GUIHideAction hideAction = GUIHideAction::Disable;

    // Builds the view when there is none; false (logged) when building threw.
    bool Init();
    // Creates the view under "GUIRoot" and binds it; null (logged "Error:...") on failure.
    virtual Engine::GameObject* InitExc();
    // False (logged "Invalid status!") when the view cannot be built.
    virtual bool Show(GUIParams parameter = {});
    virtual void Hide(GUIParams parameter = {});

    bool IsShowed() const { return state_.status == GUIStatus::Showed; }
    GUIStatus Status() const { return state_.status; }
    // The view as T; null without a view, null with a logged error for a view of another type.
    template <class T>
    T* GetGUI() const {
        if (!state_.gui) return nullptr;
        T* typed = dynamic_cast<T*>(state_.gui);
        if (!typed)
            Engine::Log::Error("GetGUI: the view of " + ComponentName() + " is another type");
        return typed;
    }
    GUIBase* Gui() const { return state_.gui; }
    Engine::GameObject* GuiObject() const { return state_.guiObject; }
    Engine::Canvas* GuiCanvas() const { return state_.guiCanvas; }
    Engine::GameObject* RootGUI() const { return state_.rootGUI; }
    // Parameters of the latest show that started (empty before any).
    const GUIParams& LastParameters() const { return state_.lastParameters; }
    // The initial local pose of each interface element directly under the canvas.
    const std::vector<Engine::Vector3>& OriginalPositions() const { return state_.oPosition; }
    const std::vector<Engine::Vector3>& OriginalEulerAngles() const { return state_.oEulerAngles; }
    const std::vector<Engine::Vector3>& OriginalScales() const { return state_.oScale; }

    // Notification lists; the bound view's four notifications are their first entries.
    int AddOnBeginShowing(GUIActionList::Action a) {
        return state_.onBeginShowing.Add(std::move(a));
    }
    int AddOnEndShowing(GUIActionList::Action a) { return state_.onEndShowing.Add(std::move(a)); }
    int AddOnBeginHidding(GUIActionList::Action a) {
        return state_.onBeginHidding.Add(std::move(a));
    }
    int AddOnEndHidding(GUIActionList::Action a) { return state_.onEndHidding.Add(std::move(a)); }
    void RemoveOnBeginShowing(int id) { state_.onBeginShowing.Remove(id); }
    void RemoveOnEndShowing(int id) { state_.onEndShowing.Remove(id); }
    void RemoveOnBeginHidding(int id) { state_.onBeginHidding.Remove(id); }
    void RemoveOnEndHidding(int id) { state_.onEndHidding.Remove(id); }

    // The GUI identifier, set by the manager when it takes the handler list (-1 before).
    int GuiId() const { return state_.guiId; }
    void SetGuiId(int id) { state_.guiId = id; }
    // The name reported when the GUI is shown or hidden.
    std::string ReportName() const;

    // Called by the view's link when the view object goes away.
    void ForgetView(Engine::GameObject* view);

    void OnEnable() override;
    void OnDestroy() override;

protected:
    // The transition between the view's start and end of a show or hide, by guiAnimType:
    // None ends at once; AnimationClip plays the direction's clip on the view's animController
    // and waits its length; Scripting moves, turns or zooms the canvas's top elements along the
    // direction's curve and ends with them exactly in the built layout. A Scripting curve with
    // fewer than two keys calls the whole sequence off (logged): the status stays Showing or
    // Hiding, with no end notification.
    virtual Engine::Routine RunTransition(bool isShowing);
    // The scripted transition of one kind along one curve (the Scripting part above).
    Engine::Routine RunGUIAnimation(bool isShowing, GUIAnimShowHide guiAnim,
                                    Engine::AnimationCurve animCurve);

private:
    Engine::Routine RunGUIAnimation(bool isShowing, GUIParams parameter);
    void StartSequence(bool isShowing, GUIParams parameter);
    void StopSequences();
    void Bind(GUIBase& view);
    void CaptureTopElements();
    std::vector<Engine::GameObject*> TopElements() const;
    Engine::Routine RunClip(bool isShowing);
    // autoPlay element animations start with every show and are forced to their ends on hide.
    void StartElementAnimations();
    void EndElementAnimations();
    void ReportShown(bool shown);

    // Run-time state; a copied handler starts without a view.
    struct State {
        State() = default;
        State(const State&) : State() {}
        State& operator=(const State&) = delete;

        GUIStatus status = GUIStatus::Invalid;
        Engine::GameObject* guiObject = nullptr;
        GUIBase* gui = nullptr;
        Engine::Canvas* guiCanvas = nullptr;
        Engine::GameObject* rootGUI = nullptr;
        GUIViewLink* link = nullptr;
        Engine::Coroutine showingGUI;
        Engine::Coroutine hiddingGUI;
        Engine::Coroutine transition;
        std::vector<Engine::Vector3> oPosition;
        std::vector<Engine::Vector3> oEulerAngles;
        std::vector<Engine::Vector3> oScale;
        std::vector<Engine::Quaternion> oRotation;  // the built turn, not rebuilt from Euler angles
        bool transitionCalledOff = false;           // the running sequence is to end here
        GUIActionList onBeginShowing;
        GUIActionList onEndShowing;
        GUIActionList onBeginHidding;
        GUIActionList onEndHidding;
        GUIParams lastParameters;
        int guiId = -1;
        bool reportedShown = false;
    };
    State state_;
};

}  // namespace Corvane::GUI
