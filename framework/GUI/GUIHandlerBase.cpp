// Building, showing and hiding one GUI's view, and its status machine.
#include "framework/GUI/GUIHandlerBase.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "framework/GUI/GUIAnimation.h"
#include "framework/GUI/GUIBase.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/GUI/GUIName.h"
#include "framework/GUI/GUIViewLink.h"

namespace Corvane::GUI {

namespace {

// Builds a GUI's view from its template under a shared root object and moves it through the
// statuses Ready, Showing, Showed, Hiding and Hidden. Show and Hide pick their action from the
// current status and normally start a sequence coroutine, which runs the bound notifications and
// awaits a separate transition coroutine. The status is set before the view's own Show or Hide
// runs, because those call back into this handler and must find the work under way. ForgetView
// drops the view's pointers and sets Invalid, which makes the next Show build a new view.
constexpr const char* kRootName = "GUIRoot";
constexpr float kDestroyDelay = 0.2f;     // lets the last hidden frame draw before the view goes
constexpr float kTransitionStep = 0.02f;  // scripted transitions pose the view this often

// "Corvane::GUI::ScreenHandler" -> "ScreenHandler".
std::string ShortName(const std::string& typeName) {
    auto cut = typeName.rfind("::");
    return cut == std::string::npos ? typeName : typeName.substr(cut + 2);
}

Engine::GameObject* FindRoot(const Engine::Scene& scene, const std::string& name) {
    for (const auto& root : scene.Roots()) {
        // A root already marked destroyed is passed over, so a new view is not attached to an
        // object that is going away.
        if (root->Name() == name && !root->IsDestroyed()) return root.get();
    }
    return nullptr;
}

// Gives the sequence something to await when the GUI has no transition.
Engine::Routine NoTransition() {
    co_return;
}

}  // namespace

// InitExc catches its own failures and returns null, and this still returns true then. The status
// stays Invalid in that case, so it is the status, not the result, that tells whether a view
// exists; Show goes by it.
bool GUIHandlerBase::Init() {
    if (state_.status > GUIStatus::Invalid && state_.guiObject) return true;
    try {
        state_.status = GUIStatus::Invalid;
        state_.guiObject = InitExc();
        if (state_.guiObject) {
            state_.status = GUIStatus::Ready;
            // Has to run before any transition moves the elements, since these poses are the built
            // layout that transitions add to and return to.
            CaptureTopElements();
        }
        if (guiAnimType == GUIAnimationType::AnimationClip && state_.gui &&
            state_.gui->animController) {
            if (showAnimClip) state_.gui->animController->AddClip(showAnimClip, "showAnimClip");
            if (hideAnimClip) state_.gui->animController->AddClip(hideAnimClip, "hideAnimClip");
        }
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("Init GUI panel - Init " + ShortName(ComponentName()) + "Exception - " +
                           e.what());
        return false;
    }
}

Engine::GameObject* GUIHandlerBase::InitExc() {
    try {
        Engine::Scene& world = scene();
        state_.rootGUI = FindRoot(world, kRootName);
        if (!state_.rootGUI) state_.rootGUI = &world.CreateGameObject(kRootName);
        if (guiPrefabObj.empty() || !Engine::Prefabs::Has(guiPrefabObj)) {
            throw std::runtime_error("no view template \"" + guiPrefabObj + "\" for " +
                                     ReportName());
        }
        Engine::GameObject* view =
            Engine::Prefabs::Instantiate(world, guiPrefabObj, state_.rootGUI);
        if (!view) throw std::runtime_error("view template \"" + guiPrefabObj + "\" built nothing");
        state_.link = &view->AddComponent<GUIViewLink>();
        // Lets the link on the view lead back to this handler. ForgetView and OnDestroy clear
        // owner again, so the link does not keep a pointer to a handler that has let go.
        state_.link->owner = this;
        state_.gui = view->GetComponentInChildren<GUIBase>(true);
        if (state_.gui) Bind(*state_.gui);
        // Canvases draw in screen space over the whole window; guiCamera is kept for views
        // that project world points.
        state_.guiCanvas = view->GetComponentInChildren<Engine::Canvas>(true);
        return view;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Error: ") + e.what());
        return nullptr;
    }
}

// Empties the four lists before filling them, because OnEnable binds the same view again and each
// notification would otherwise run twice.
void GUIHandlerBase::Bind(GUIBase& view) {
    view.SetHandler(nullptr);
    state_.onBeginShowing.Clear();
    state_.onEndShowing.Clear();
    state_.onBeginHidding.Clear();
    state_.onEndHidding.Clear();
    view.SetHandler(this);
    // The actions hold a bare pointer to the view, so the lists must be cleared when the view
    // goes; ForgetView does that.
    GUIBase* v = &view;
    state_.onBeginShowing.Add([v] { v->OnBeginShowing(); });
    state_.onEndShowing.Add([v] { v->OnEndShowing(); });
    state_.onBeginHidding.Add([v] { v->OnBeginHidding(); });
    state_.onEndHidding.Add([v] { v->OnEndHidding(); });
}

// Lists the canvas's direct children that have a RectTransform, in child order. That order ties an
// element to its captured pose, so index i here must mean the same element as index i in
// CaptureTopElements.
std::vector<Engine::GameObject*> GUIHandlerBase::TopElements() const {
    std::vector<Engine::GameObject*> elements;
    if (!state_.guiCanvas) return elements;
    Engine::GameObject& canvas = state_.guiCanvas->gameObject();
    for (int i = 0; i < canvas.ChildCount(); ++i) {
        Engine::GameObject* child = canvas.GetChild(i);
        if (child->GetComponent<Engine::RectTransform>()) elements.push_back(child);
    }
    return elements;
}

void GUIHandlerBase::CaptureTopElements() {
    state_.oPosition.clear();
    state_.oEulerAngles.clear();
    state_.oScale.clear();
    state_.oRotation.clear();
    for (Engine::GameObject* element : TopElements()) {
        const Engine::Transform& t = element->transform();
        state_.oPosition.push_back(t.LocalPosition());
        state_.oEulerAngles.push_back(t.LocalEulerAngles());
        state_.oScale.push_back(t.LocalScale());
        state_.oRotation.push_back(t.LocalRotation());
    }
}

bool GUIHandlerBase::Show(GUIParams parameter) {
    // Builds the view on first use, and again after ForgetView has dropped a destroyed one.
    if (state_.status == GUIStatus::Invalid || !state_.guiObject) Init();
    switch (state_.status) {
        case GUIStatus::Showing:
        case GUIStatus::Showed:
            return true;
        case GUIStatus::Hiding:
            // Still on screen: the shown report stands.
            StopSequences();
            // No report is sent here and the interrupted hide is stopped first, so its end
            // notification and its switch to Hidden do not follow.
            state_.status = GUIStatus::Showing;
            state_.lastParameters = parameter;
            StartSequence(true, std::move(parameter));
            return true;
        case GUIStatus::Ready:
        case GUIStatus::Hidden:
            StopSequences();  // a destroy still waiting after the last hide is called off
            state_.lastParameters = parameter;
            ReportShown(true);
            if (guiAnimType == GUIAnimationType::None) {
                // Set before the view's Show below, which calls this method again; that inner call
                // finds Showed and returns true instead of starting over.
                state_.status = GUIStatus::Showed;
                state_.guiObject->SetActive(true);
                if (state_.gui) state_.gui->Show(std::move(parameter));
                state_.onBeginShowing.Invoke();
                StartElementAnimations();
                state_.onEndShowing.Invoke();
                return true;
            }
            // Set before the sequence starts, for the same reason: the sequence calls the view's
            // Show, which comes back here and must find Showing.
            state_.status = GUIStatus::Showing;
            StartSequence(true, std::move(parameter));
            return true;
        case GUIStatus::Invalid:
            break;
    }
    Engine::Log::Error("Invalid status!");
    return false;
}

// A GUI without a transition also goes through the sequence here, unlike in Show, so its
// notifications, report and delayed destroy run in the same order as for animated ones.
void GUIHandlerBase::Hide(GUIParams parameter) {
    if (!state_.guiObject) return;
    switch (state_.status) {
        case GUIStatus::Showing:
        case GUIStatus::Ready:
        case GUIStatus::Showed:
            StopSequences();
            state_.status = GUIStatus::Hiding;
            StartSequence(false, std::move(parameter));
            return;
        case GUIStatus::Hiding:
        case GUIStatus::Hidden:
            return;
        case GUIStatus::Invalid:
            Engine::Log::Error("Invalid status!");
            return;
    }
}

// Showing and hiding keep separate handles, which lets ForgetView tell whether it is being called
// while a hide sequence is still running.
void GUIHandlerBase::StartSequence(bool isShowing, GUIParams parameter) {
    // Started before the handle is stored: a sequence that ends at once is simply finished.
    Engine::Coroutine& slot = isShowing ? state_.showingGUI : state_.hiddingGUI;
    slot = StartCoroutine(RunGUIAnimation(isShowing, std::move(parameter)));
}

// The transition is a coroutine of its own, started by the sequence, so it is stopped through its
// own handle too.
void GUIHandlerBase::StopSequences() {
    StopCoroutine(state_.showingGUI);
    StopCoroutine(state_.hiddingGUI);
    StopCoroutine(state_.transition);
}

Engine::Routine GUIHandlerBase::RunTransition(bool isShowing) {
    // Returns the transition itself rather than awaiting it, so stopping the handle stops it.
    switch (guiAnimType) {
        case GUIAnimationType::AnimationClip:
            return RunClip(isShowing);
        case GUIAnimationType::Scripting:
            return RunGUIAnimation(isShowing, isShowing ? showAnim : hideAnim,
                                   isShowing ? showCurve : hideCurve);
        case GUIAnimationType::None:
            break;
    }
    return NoTransition();
}

Engine::Routine GUIHandlerBase::RunClip(bool isShowing) {
    Engine::AnimationPlayer* player = state_.gui ? state_.gui->animController : nullptr;
    const Engine::AnimationPlayer::ClipPtr& clip = isShowing ? showAnimClip : hideAnimClip;
    // Ending here does not call the transition off: the sequence carries on and the GUI is shown
    // or hidden without a clip.
    if (!player || !clip) co_return;
    const char* name = isShowing ? "showAnimClip" : "hideAnimClip";
    player->AddClip(clip, name);  // the clip set now, even if it changed since Init
    player->Play(name);
    co_await Engine::WaitForSeconds(clip->length);
}

// Poses the top elements from their captured layout plus the curve value until the curve's length
// has passed, then puts them back in that layout. The curve is taken by value, so changing
// showCurve or hideCurve during a transition affects only the next one.
Engine::Routine GUIHandlerBase::RunGUIAnimation(bool isShowing, GUIAnimShowHide guiAnim,
                                                Engine::AnimationCurve animCurve) {
    if (guiAnim != GUIAnimShowHide::Direct && animCurve.Count() < 2) {
        Engine::Log::Error(ReportName() + ": the " + (isShowing ? "show" : "hide") +
                           " curve needs at least two keys; the transition is called off");
        state_.transitionCalledOff = true;
        co_return;
    }
    if (guiAnim == GUIAnimShowHide::Direct || !state_.guiCanvas) co_return;
    const size_t count = state_.oPosition.size();
    // With a different number of elements the captured poses no longer line up by index, so
    // nothing is moved.
    if (TopElements().size() != count) co_return;

    // One screen in the canvas's own units, so the move clears the screen at any window size.
    const Engine::Rect screen = state_.guiCanvas->GetRect();
    const float T = animCurve.Length();
    const double start = scene().Clock().gameTime;
    float t = 0.0f;
    // A curve of zero length skips the loop and goes straight to the built layout.
    while (t < T) {
        std::vector<Engine::GameObject*> targets = TopElements();
        if (targets.size() != count) break;  // the view changed under the transition
        const float v = animCurve.Evaluate(t);
        for (size_t i = 0; i < count; ++i) {
            Engine::Transform& target = targets[i]->transform();
            switch (guiAnim) {
                case GUIAnimShowHide::MoveHorizontal:
                    // The value counts in screens: on a canvas 1080 wide, 1 puts an element 1080
                    // units to the right of its place, 0 in place and -1 1080 units to the left.
                    target.SetLocalPosition(state_.oPosition[i] +
                                            Engine::Vector3(screen.width, 0, 0) * v);
                    break;
                case GUIAnimShowHide::MoveVertical:
                    target.SetLocalPosition(state_.oPosition[i] +
                                            Engine::Vector3(0, screen.height, 0) * v);
                    break;
                case GUIAnimShowHide::RotateX:
                    // The value counts in quarter turns, so 0.5 adds 45 degrees to the built
                    // angle.
                    target.SetLocalEulerAngles(state_.oEulerAngles[i] +
                                               Engine::Vector3(90, 0, 0) * v);
                    break;
                case GUIAnimShowHide::RotateY:
                    target.SetLocalEulerAngles(state_.oEulerAngles[i] +
                                               Engine::Vector3(0, 90, 0) * v);
                    break;
                case GUIAnimShowHide::RotateZ:
                    target.SetLocalEulerAngles(state_.oEulerAngles[i] +
                                               Engine::Vector3(0, 0, 90) * v);
                    break;
                case GUIAnimShowHide::Zoom:
                    // The value is the whole factor here, so 0.6 means 60 percent of the built
                    // size. GUIAnimation's Zoom adds 1 to its curve value instead, so curves
                    // cannot be swapped between the two.
                    target.SetLocalScale(state_.oScale[i] * v);
                    break;
                case GUIAnimShowHide::Direct:
                    break;
            }
        }
        co_await Engine::WaitForSeconds(kTransitionStep);
        // Taken from the clock instead of adding up steps, so a late wake-up does not stretch the
        // transition: resumed after 0.05 s, it poses for 0.05 s, not 0.02 s.
        t = static_cast<float>(scene().Clock().gameTime - start);
    }
    // Showing or hiding, the view ends in its built layout (only what the kind moved is set,
    // so untouched turns keep their exact values).
    std::vector<Engine::GameObject*> targets = TopElements();
    // Bounded by both counts, because the loop above may have stopped when elements were added or
    // removed.
    for (size_t i = 0; i < targets.size() && i < count; ++i) {
        Engine::Transform& target = targets[i]->transform();
        switch (guiAnim) {
            case GUIAnimShowHide::MoveHorizontal:
            case GUIAnimShowHide::MoveVertical:
                target.SetLocalPosition(state_.oPosition[i]);
                break;
            case GUIAnimShowHide::RotateX:
            case GUIAnimShowHide::RotateY:
            case GUIAnimShowHide::RotateZ:
                target.SetLocalRotation(state_.oRotation[i]);
                break;
            case GUIAnimShowHide::Zoom:
                target.SetLocalScale(state_.oScale[i]);
                break;
            case GUIAnimShowHide::Direct:
                break;
        }
    }
}

Engine::Routine GUIHandlerBase::RunGUIAnimation(bool isShowing, GUIParams parameter) {
    if (!state_.guiObject) co_return;
    if (isShowing) {
        state_.guiObject->SetActive(true);
        // The view's Show comes before the notifications and the element animations, so values it
        // sets, such as a counter's toInt, are in place when autoplay starts.
        if (state_.gui) state_.gui->Show(parameter);
        state_.onBeginShowing.Invoke();
        StartElementAnimations();
        // Cleared before the transition starts, because the transition is what sets it; a mark
        // left from an earlier run would end this one early.
        state_.transitionCalledOff = false;
        state_.transition = StartCoroutine(RunTransition(true));
        co_await state_.transition;
        if (state_.transitionCalledOff) co_return;
        state_.onEndShowing.Invoke();
        state_.status = GUIStatus::Showed;
        co_return;
    }
    state_.onBeginHidding.Invoke();
    state_.transitionCalledOff = false;
    state_.transition = StartCoroutine(RunTransition(false));
    co_await state_.transition;
    if (state_.transitionCalledOff) co_return;
    state_.onEndHidding.Invoke();
    if (!state_.guiObject) co_return;  // the view went away during the transition
    EndElementAnimations();
    // Reached when the hide was asked of the handler and not of the view. The view's Hide then
    // does its own work and calls this handler's Hide, which finds Hiding and returns. A view that
    // started the hide itself has already done this and is not asked twice.
    if (state_.gui && !state_.gui->SelfHide()) state_.gui->Hide(parameter);
    state_.guiObject->SetActive(false);
    // From here a new Show takes the Hidden branch, which stops this sequence and so keeps the
    // view during the delay below.
    state_.status = GUIStatus::Hidden;
    ReportShown(false);
    if (hideAction != GUIHideAction::Destroy) co_return;
    // Real time: screens also close while the game is paused.
    co_await Engine::WaitForSecondsRealtime(kDestroyDelay);
    // Kept in a local, because ForgetView sets guiObject to null before the view is destroyed.
    Engine::GameObject* view = state_.guiObject;
    ForgetView(view);
    if (view) scene().Destroy(view);
}

void GUIHandlerBase::StartElementAnimations() {
    if (!state_.guiObject) return;
    for (GUIAnimation* anim : state_.guiObject->GetComponentsInChildren<GUIAnimation>()) {
        // Empty parameters leave the reverse, reset and step settings of each animation as they
        // are.
        if (anim->autoPlay) anim->PlayGUIAnimation({});
    }
}

// Does not look at autoPlay, so animations started by hand are ended too; idle ones ignore the
// call.
void GUIHandlerBase::EndElementAnimations() {
    if (!state_.guiObject) return;
    for (GUIAnimation* anim : state_.guiObject->GetComponentsInChildren<GUIAnimation>(true))
        anim->ForceEndAnim();
}

void GUIHandlerBase::ForgetView(Engine::GameObject* view) {
    if (!view || view != state_.guiObject) return;  // an older view, already replaced
    // The view may be half torn down here: only our own pointers are touched.
    if (state_.link) state_.link->owner = nullptr;
    state_.guiObject = nullptr;
    state_.gui = nullptr;
    state_.guiCanvas = nullptr;
    state_.link = nullptr;
    state_.onBeginShowing.Clear();
    state_.onEndShowing.Clear();
    state_.onBeginHidding.Clear();
    state_.onEndHidding.Clear();
    // Stop a running sequence only when the view died under it, not from inside the sequence.
    if (!state_.hiddingGUI.IsRunning()) StopSequences();
    // A view lost with its scene was not hidden by anyone: no report.
    state_.reportedShown = false;
    // Invalid together with a null guiObject is what sends the next Show through Init.
    state_.status = GUIStatus::Invalid;
}

// Emits only on a change, so a repeated show or hide is not reported twice. The flag is set before
// the signal, so a listener that shows or hides this GUI again is compared with the new state.
void GUIHandlerBase::ReportShown(bool shown) {
    if (state_.reportedShown == shown) return;
    state_.reportedShown = shown;
    GUIManagerBase::ScreenChanged().Emit(ReportName(), shown);
}

// Prefers the name registered for guiId, then guiName, then the handler's type name without its
// namespaces.
std::string GUIHandlerBase::ReportName() const {
    if (const char* name = GUIName::Name(state_.guiId)) return name;
    return guiName.empty() ? ShortName(ComponentName()) : guiName;
}

void GUIHandlerBase::OnEnable() {
    // Back from a scene reload with the view still alive: bind it again.
    if (state_.guiObject && state_.gui) Bind(*state_.gui);
}

// Cuts the pointers that the link, the view and the manager hold to this handler, since they may
// outlive it.
void GUIHandlerBase::OnDestroy() {
    if (state_.link) state_.link->owner = nullptr;
    state_.link = nullptr;
    // The view may have been bound to another handler since; that one's pointer is left alone.
    if (state_.gui && state_.gui->Handler() == this) state_.gui->SetHandler(nullptr);
    if (GUIManagerBase::HasInstance()) GUIManagerBase::Instance()->ForgetHandler(this);
}

}  // namespace Corvane::GUI
