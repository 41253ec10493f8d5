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
#include "framework/GUI/GUIBase.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/GUI/GUIName.h"
#include "framework/GUI/GUIViewLink.h"

namespace Corvane::GUI {

namespace {

constexpr const char* kRootName = "GUIRoot";
constexpr float kDestroyDelay = 0.2f;  // lets the last hidden frame draw before the view goes

// "Corvane::GUI::ScreenHandler" -> "ScreenHandler".
std::string ShortName(const std::string& typeName) {
    auto cut = typeName.rfind("::");
    return cut == std::string::npos ? typeName : typeName.substr(cut + 2);
}

Engine::GameObject* FindRoot(const Engine::Scene& scene, const std::string& name) {
    for (const auto& root : scene.Roots()) {
        if (root->Name() == name && !root->IsDestroyed()) return root.get();
    }
    return nullptr;
}

}  // namespace

bool GUIHandlerBase::Init() {
    if (state_.status > GUIStatus::Invalid && state_.guiObject) return true;
    try {
        state_.status = GUIStatus::Invalid;
        state_.guiObject = InitExc();
        if (state_.guiObject) {
            state_.status = GUIStatus::Ready;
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

void GUIHandlerBase::Bind(GUIBase& view) {
    view.SetHandler(nullptr);
    state_.onBeginShowing.Clear();
    state_.onEndShowing.Clear();
    state_.onBeginHidding.Clear();
    state_.onEndHidding.Clear();
    view.SetHandler(this);
    GUIBase* v = &view;
    state_.onBeginShowing.Add([v] { v->OnBeginShowing(); });
    state_.onEndShowing.Add([v] { v->OnEndShowing(); });
    state_.onBeginHidding.Add([v] { v->OnBeginHidding(); });
    state_.onEndHidding.Add([v] { v->OnEndHidding(); });
}

void GUIHandlerBase::CaptureTopElements() {
    state_.oPosition.clear();
    state_.oEulerAngles.clear();
    state_.oScale.clear();
    if (!state_.guiCanvas) return;
    Engine::GameObject& canvas = state_.guiCanvas->gameObject();
    for (int i = 0; i < canvas.ChildCount(); ++i) {
        Engine::GameObject* child = canvas.GetChild(i);
        if (!child->GetComponent<Engine::RectTransform>()) continue;
        const Engine::Transform& t = child->transform();
        state_.oPosition.push_back(t.LocalPosition());
        state_.oEulerAngles.push_back(t.LocalEulerAngles());
        state_.oScale.push_back(t.LocalScale());
    }
}

bool GUIHandlerBase::Show(GUIParams parameter) {
    if (state_.status == GUIStatus::Invalid || !state_.guiObject) Init();
    switch (state_.status) {
        case GUIStatus::Showing:
        case GUIStatus::Showed:
            return true;
        case GUIStatus::Hiding:
            // Still on screen: the shown report stands.
            StopSequences();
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
                state_.status = GUIStatus::Showed;
                state_.guiObject->SetActive(true);
                if (state_.gui) state_.gui->Show(std::move(parameter));
                state_.onBeginShowing.Invoke();
                state_.onEndShowing.Invoke();
                return true;
            }
            state_.status = GUIStatus::Showing;
            StartSequence(true, std::move(parameter));
            return true;
        case GUIStatus::Invalid:
            break;
    }
    Engine::Log::Error("Invalid status!");
    return false;
}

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

void GUIHandlerBase::StartSequence(bool isShowing, GUIParams parameter) {
    // Started before the handle is stored: a sequence that ends at once is simply finished.
    Engine::Coroutine& slot = isShowing ? state_.showingGUI : state_.hiddingGUI;
    slot = StartCoroutine(RunGUIAnimation(isShowing, std::move(parameter)));
}

void GUIHandlerBase::StopSequences() {
    StopCoroutine(state_.showingGUI);
    StopCoroutine(state_.hiddingGUI);
    StopCoroutine(state_.transition);
}

Engine::Routine GUIHandlerBase::RunTransition(bool /*isShowing*/) {
    co_return;
}

Engine::Routine GUIHandlerBase::RunGUIAnimation(bool isShowing, GUIParams parameter) {
    if (!state_.guiObject) co_return;
    if (isShowing) {
        state_.guiObject->SetActive(true);
        if (state_.gui) state_.gui->Show(parameter);
        state_.onBeginShowing.Invoke();
        state_.transition = StartCoroutine(RunTransition(true));
        co_await state_.transition;
        state_.onEndShowing.Invoke();
        state_.status = GUIStatus::Showed;
        co_return;
    }
    state_.onBeginHidding.Invoke();
    state_.transition = StartCoroutine(RunTransition(false));
    co_await state_.transition;
    state_.onEndHidding.Invoke();
    if (!state_.guiObject) co_return;  // the view went away during the transition
    if (state_.gui && !state_.gui->SelfHide()) state_.gui->Hide(parameter);
    state_.guiObject->SetActive(false);
    state_.status = GUIStatus::Hidden;
    ReportShown(false);
    if (hideAction != GUIHideAction::Destroy) co_return;
    // Real time: screens also close while the game is paused.
    co_await Engine::WaitForSecondsRealtime(kDestroyDelay);
    Engine::GameObject* view = state_.guiObject;
    ForgetView(view);
    if (view) scene().Destroy(view);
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
    state_.status = GUIStatus::Invalid;
}

void GUIHandlerBase::ReportShown(bool shown) {
    if (state_.reportedShown == shown) return;
    state_.reportedShown = shown;
    GUIManagerBase::ScreenChanged().Emit(ReportName(), shown);
}

std::string GUIHandlerBase::ReportName() const {
    if (const char* name = GUIName::Name(state_.guiId)) return name;
    return guiName.empty() ? ShortName(ComponentName()) : guiName;
}

void GUIHandlerBase::OnEnable() {
    // Back from a scene reload with the view still alive: bind it again.
    if (state_.guiObject && state_.gui) Bind(*state_.gui);
}

void GUIHandlerBase::OnDestroy() {
    if (state_.link) state_.link->owner = nullptr;
    state_.link = nullptr;
    if (state_.gui && state_.gui->Handler() == this) state_.gui->SetHandler(nullptr);
    if (GUIManagerBase::HasInstance()) GUIManagerBase::Instance()->ForgetHandler(this);
}

}  // namespace Corvane::GUI
