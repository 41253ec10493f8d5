// Object lifecycle, frame order, destroys, searches, cloning and the single-instance managers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SingletonBehaviour.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

using Trace = std::vector<std::string>;

// Writes each lifecycle call into a shared trace as "tag:event", so one list shows the order
// across several components.
struct Recorder : Component {
    UNJAM_COMPONENT(Recorder)
public:
    // The trace comes in through the constructor because Awake and OnEnable run inside
    // AddComponent; a pointer set afterwards would miss both.
    Recorder(Trace* t, std::string name) : trace(t), tag(std::move(name)) {}
    Trace* trace = nullptr;
    std::string tag;
    Recorder* buddy = nullptr;  // a reference that a clone must remap

    void Log(const std::string& what) {
        // A null trace makes the recorder silent, which suits the tests that need the component
        // but not its events.
        if (trace) trace->push_back(tag + ":" + what);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
    // Called on the copy. Remap turns a pointer to a component inside the copied tree into its
    // counterpart in the copy, and hands back one from outside unchanged.
    void RemapReferences(const CloneMap& map) override { buddy = map.Remap(buddy); }
};

// On an active object Awake and OnEnable are already in the trace when this returns; Start comes
// with a later step.
Recorder& AddRecorder(GameObject& g, Trace& trace, const std::string& tag) {
    return g.AddComponent<Recorder>(&trace, tag);
}

// Does nothing; it gives the searches a component to find.
struct Marker : Component {
    UNJAM_COMPONENT(Marker)
};

}  // namespace

TEST(SceneTest, UpdatesRunInCreationOrderAfterStart) {
    Trace trace;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& b = scene.CreateGameObject("B");
    GameObject& a = scene.CreateGameObject("A", &b);
    // The component on the child A is added before the one on its parent B, though B was created
    // first. The expected order follows the components' creation, not the hierarchy or the
    // objects.
    AddRecorder(a, trace, "first");
    AddRecorder(b, trace, "second");
    EXPECT_EQ(trace, (Trace{"first:Awake", "first:OnEnable", "second:Awake", "second:OnEnable"}));
    trace.clear();
    scene.Step(1.0f / 60);
    // Each phase finishes for all components before the next begins, so an Update can rely on the
    // Start of the others, and a LateUpdate on their Updates.
    EXPECT_EQ(trace, (Trace{"first:Start", "second:Start", "first:Update", "second:Update",
                            "first:LateUpdate", "second:LateUpdate"}));
    trace.clear();
    scene.Step(1.0f / 60);
    EXPECT_EQ(trace,
              (Trace{"first:Update", "second:Update", "first:LateUpdate", "second:LateUpdate"}));
}

TEST(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Trace* trace = nullptr;
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            AddRecorder(scene().CreateGameObject("Late"), *trace, "late");
        }
    };
    Trace trace;  // outlives the scene, whose teardown still reports
    Scene scene;
    // Setting the trace after AddComponent is early enough here, because Spawner reads it only in
    // Update.
    scene.CreateGameObject("S").AddComponent<Spawner>().trace = &trace;
    scene.Step(0.1f);
    // The new component wakes inside the Update that creates it but takes no further part in that
    // frame: no Start, and no LateUpdate either, although that pass is still to come.
    EXPECT_EQ(trace, (Trace{"late:Awake", "late:OnEnable"}));
    trace.clear();
    scene.Step(0.1f);
    EXPECT_EQ(trace, (Trace{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST(SceneTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Trace trace;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& parent = scene.CreateGameObject("Parent");
    GameObject& child = scene.CreateGameObject("Child", &parent);
    AddRecorder(parent, trace, "p");
    AddRecorder(child, trace, "c");
    scene.Step(0.1f);
    trace.clear();

    // Destroy only marks the object. Until the step ends it can still be found and still gets its
    // updates, while IsDestroyed already answers true.
    scene.Destroy(&child);
    scene.Destroy(&parent);  // the child goes with it; destroying both is safe
    EXPECT_EQ(scene.Find("Parent"), &parent);
    EXPECT_TRUE(parent.IsDestroyed());
    scene.Step(0.1f);
    // The tree is first disabled as a whole and then destroyed as a whole, parent before child.
    // The child was marked twice, by itself and through its parent, yet gets each call once.
    EXPECT_EQ(trace, (Trace{"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "p:OnDisable",
                            "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(scene.Find("Parent"), nullptr);
    EXPECT_EQ(scene.LiveComponentCount(), 0u);
}

TEST(SceneTest, ActivationRunsEnableDisableAndWakesLateObjectsOnce) {
    Trace trace;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& root = scene.CreateGameObject("Root");
    // Done before the child exists, so the child is inactive in the hierarchy from the start and
    // its Awake is put off.
    root.SetActive(false);
    GameObject& child = scene.CreateGameObject("Child", &root);
    AddRecorder(child, trace, "c");
    EXPECT_TRUE(trace.empty());  // inactive: nothing wakes yet
    // The first activation brings Awake and OnEnable; the later changes repeat only OnDisable and
    // OnEnable.
    root.SetActive(true);
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(trace, (Trace{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable"}));
    trace.clear();
    // Start was still due, as no step has run yet. Disabling must cancel that turn as well as the
    // updates.
    child.GetComponent<Recorder>()->SetEnabled(false);
    scene.Step(0.1f);
    EXPECT_EQ(trace, (Trace{"c:OnDisable"}));  // disabled: no Start, no Update
}

TEST(SceneTest, InactiveObjectsLeaveTheFrameAndComeBackInCreationOrder) {
    Trace trace;  // outlives the scene, whose teardown still reports
    Scene scene;
    std::vector<GameObject*> objects;
    for (const char* tag : {"a", "b", "c"}) {
        objects.push_back(&scene.CreateGameObject(tag));
        AddRecorder(*objects.back(), trace, tag);
    }
    // Gets the Start calls over with, so that the last trace holds nothing but updates.
    scene.Step(0.1f);
    EXPECT_EQ(scene.UpdatingComponentCount(), 3u);
    // The two ways out of the frame, an inactive object and a disabled component, both take it off
    // the update list.
    objects[0]->SetActive(false);
    objects[1]->GetComponent<Recorder>()->SetEnabled(false);
    scene.Step(0.1f);
    EXPECT_EQ(scene.UpdatingComponentCount(), 1u);  // only what is alive costs a frame
    // They return in reverse, b before a, and the trace must still read a, b, c. Simply appending
    // to the list would break this.
    objects[1]->GetComponent<Recorder>()->SetEnabled(true);
    objects[0]->SetActive(true);
    trace.clear();
    scene.Step(0.1f);
    EXPECT_EQ(trace, (Trace{"a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate",
                            "c:LateUpdate"}));
}

TEST(SceneTest, HeldComponentsSkipTheFramePassesButKeepTheirLifecycle) {
    Trace trace;  // outlives the scene, whose teardown still reports
    Scene scene;
    std::vector<Recorder*> recorders;
    for (const char* tag : {"a", "b", "c"})
        recorders.push_back(&AddRecorder(scene.CreateGameObject(tag), trace, tag));
    // Held before the first step, so the trace shows what holding leaves alone: Awake, OnEnable
    // and Start still come, only Update and LateUpdate do not.
    recorders[1]->HoldUpdates(true);
    recorders[2]->HoldUpdates(true);
    scene.Step(0.1f);
    EXPECT_EQ(trace,
              (Trace{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable",
                     "a:Start", "b:Start", "c:Start", "a:Update", "a:LateUpdate"}));
    EXPECT_EQ(scene.UpdatingComponentCount(), 1u);

    // Held through a deactivation; released, back in creation order.
    recorders[1]->gameObject().SetActive(false);
    // Becoming active normally puts a component back on the update list; the hold must win over
    // that.
    recorders[1]->gameObject().SetActive(true);
    trace.clear();
    scene.Step(0.1f);
    EXPECT_EQ(trace, (Trace{"a:Update", "a:LateUpdate"}));
    // Released in reverse order as well, c before b, to show that the place in the list comes from
    // creation and not from the release.
    recorders[2]->HoldUpdates(false);
    recorders[1]->HoldUpdates(false);
    trace.clear();
    scene.Step(0.1f);
    EXPECT_EQ(trace, (Trace{"a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate",
                            "c:LateUpdate"}));

    // A held component that is destroyed still says goodbye.
    recorders[0]->HoldUpdates(true);
    scene.Destroy(&recorders[0]->gameObject());
    trace.clear();
    scene.Step(0.1f);
    EXPECT_EQ(trace, (Trace{"b:Update", "c:Update", "b:LateUpdate", "c:LateUpdate", "a:OnDisable",
                            "a:OnDestroy"}));
}

TEST(SceneTest, ObjectActivatedDuringUpdateRunsThisFrameOnlyWhenItComesLater) {
    // The list is emptied after use, so each object is woken once and later frames do not switch
    // it on again.
    struct Switcher : Component {
        std::vector<GameObject*> wake;
        void Update() override {
            for (GameObject* g : wake)
                g->SetActive(true);
            wake.clear();
        }
    };
    Trace trace;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& early = scene.CreateGameObject("Early");
    AddRecorder(early, trace, "early");
    Switcher& switcher = scene.CreateGameObject("Switcher").AddComponent<Switcher>();
    GameObject& late = scene.CreateGameObject("Late");
    AddRecorder(late, trace, "late");
    // Both recorders have their Awake and Start behind them after this step. Otherwise the wait
    // for Start would hide whether they get an Update in the frame that wakes them.
    scene.Step(0.1f);
    early.SetActive(false);
    late.SetActive(false);
    // The later object is named first: OnEnable follows the order of the SetActive calls, while
    // the updates still follow creation order.
    switcher.wake = {&late, &early};
    trace.clear();
    // The early one misses only the Update pass. The LateUpdate pass begins after it was woken, so
    // it takes part there, in its usual place.
    scene.Step(0.1f);
    // The earlier one's turn has passed this frame; the later one's has not.
    EXPECT_EQ(trace, (Trace{"late:OnEnable", "early:OnEnable", "late:Update", "early:LateUpdate",
                            "late:LateUpdate"}));
}

TEST(SceneTest, LiveListsHoldEnabledComponentsOfActiveObjects) {
    struct Listed : Component {
        // A type asks for its live list in its constructor, before the component can be enabled,
        // so no instance is missed.
        Listed() { KeepLiveList<Listed>(); }
    };
    Scene scene;
    GameObject& root = scene.CreateGameObject("Root");
    Listed& first = root.AddComponent<Listed>();
    GameObject& child = scene.CreateGameObject("Child", &root);
    Listed& second = child.AddComponent<Listed>();
    // A component of another type, which must not appear in the list.
    scene.CreateGameObject("Other").AddComponent<Marker>();
    EXPECT_EQ(scene.Live<Listed>(), (std::vector<Listed*>{&first, &second}));
    // One leaves through its object and the other through its own switch; either is enough to drop
    // off the list.
    child.SetActive(false);
    first.SetEnabled(false);
    EXPECT_TRUE(scene.Live<Listed>().empty());
    child.SetActive(true);
    first.SetEnabled(true);  // back in creation order, not in the order they came back
    EXPECT_EQ(scene.Live<Listed>(), (std::vector<Listed*>{&first, &second}));
    scene.Destroy(&child);
    // The destroyed child leaves the list when the step ends.
    scene.Step(0.1f);
    EXPECT_EQ(scene.Live<Listed>(), (std::vector<Listed*>{&first}));
}

TEST(SceneTest, SearchesFollowHierarchyOrderAndIncludeInactiveWhenAsked) {
    Scene scene;
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& a = scene.CreateGameObject("A", &root);
    GameObject& a1 = scene.CreateGameObject("A1", &a);
    GameObject& b = scene.CreateGameObject("B", &root);
    // The markers are added in the order B, A1, A, so a search that followed creation order would
    // give a different result from one that walks the hierarchy.
    Marker& mb = b.AddComponent<Marker>();
    Marker& ma1 = a1.AddComponent<Marker>();
    Marker& ma = a.AddComponent<Marker>();
    a.SetActive(false);

    // Without the flag the whole branch under the inactive A is left out, A1 included, though A1
    // itself was never switched off.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&mb}));
    // A parent comes before its children, and a child's branch before the next sibling: A, A1, B.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&ma, &ma1, &mb}));
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &ma);
    // The search upwards begins at the object itself, so A1 finds its own marker before that of A.
    EXPECT_EQ(a1.GetComponentInParent<Marker>(true), &ma1);
    EXPECT_EQ(root.Find("A/A1"), &a1);            // inactive objects are found by path
    EXPECT_EQ(scene.Find("Root/A/A1"), nullptr);  // but not by the scene-wide search
    EXPECT_EQ(scene.Find("Root/B"), &b);
    // A path that breaks off at its last name gives null, not the deepest object that did match.
    EXPECT_EQ(root.Find("A/Missing"), nullptr);
}

TEST(SceneTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    Trace trace;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& original = scene.CreateGameObject("Car");
    GameObject& wheel = scene.CreateGameObject("Wheel", &original);
    wheel.transform().SetLocalPosition({1, 2, 3});
    Recorder& body = AddRecorder(original, trace, "body");
    Recorder& tyre = AddRecorder(wheel, trace, "tyre");
    body.buddy = &tyre;
    // Belongs to no object and lives on the stack; the test uses nothing but its address.
    Recorder outsider(nullptr, "outsider");
    tyre.buddy = &outsider;  // points outside the copied tree: kept as is
    // The copy will share this trace and the tags, so clearing it here makes sure the calls seen
    // below come from the copy alone.
    trace.clear();

    GameObject& copy = scene.Instantiate(original);
    EXPECT_EQ(copy.Name(), "Car(Clone)");
    GameObject* copyWheel = copy.Find("Wheel");
    ASSERT_NE(copyWheel, nullptr);
    EXPECT_EQ(copyWheel->transform().LocalPosition(), Vector3(1, 2, 3));
    // The copied body must point at the copied wheel's recorder. A plain member copy would still
    // point into the original car.
    EXPECT_EQ(copy.GetComponent<Recorder>()->buddy, copyWheel->GetComponent<Recorder>());
    EXPECT_EQ(copyWheel->GetComponent<Recorder>()->buddy, &outsider);
    // Every component of the copy is in place before any of them wakes.
    EXPECT_EQ(trace, (Trace{"body:Awake", "body:OnEnable", "tyre:Awake", "tyre:OnEnable"}));
}

TEST(SceneTest, TemplatesSetValuesBeforeComponentsWake) {
    // Templates are registered apart from any scene, so this can come before the scene is made.
    // The function receives the root object and fills it.
    Prefabs::Register("TestCar",
                      [](GameObject& root) { root.AddComponent<Recorder>(nullptr, "template"); });
    Scene scene;
    GameObject* car = Prefabs::Instantiate(scene, "TestCar");
    ASSERT_NE(car, nullptr);
    // An object made from a template carries the template's plain name, with none of the "(Clone)"
    // that copying a live object adds.
    EXPECT_EQ(car->Name(), "TestCar");
    // An unknown name gives null, so callers must check the pointer before they use it.
    EXPECT_EQ(Prefabs::Instantiate(scene, "NoSuchTemplate"), nullptr);
}

TEST(SceneTest, PauseAndResumeReachEnabledComponents) {
    Trace trace;  // outlives the scene, whose teardown still reports
    Scene scene;
    AddRecorder(scene.CreateGameObject("A"), trace, "a");
    trace.clear();
    // Reaches the components during the call itself, without waiting for a step.
    scene.NotifyApplicationPause(true);
    scene.NotifyApplicationPause(false);
    EXPECT_EQ(trace, (Trace{"a:Pause", "a:Resume"}));
}

namespace {
// The class passes itself to its base as template argument, which lets Instance and Create deal in
// GameManager without a cast.
struct GameManager : SingletonBehaviour<GameManager> {
    int value = 0;
};
}  // namespace

TEST(SingletonTest, FirstRegistersDuplicatesDestroyThemselvesAndOnlyCreateMakesOne) {
    {
        // The inner block ends this scene before the check that no instance is left behind.
        Scene scene;
        Testing::LogCapture log;
        EXPECT_EQ(GameManager::Instance(), nullptr);  // reported, not made
        EXPECT_EQ(GameManager::Instance(), nullptr);
        EXPECT_EQ(log.ErrorCount(), 1u) << "a missing manager is reported once";
        // With no instance around, Create makes an object with a name built from the type. Calling
        // it again returns the same one, so it can be called without asking first.
        GameManager& created = GameManager::Create(scene);
        EXPECT_EQ(created.gameObject().Name(), "[@GameManager]");
        EXPECT_EQ(GameManager::Instance(), &created);
        EXPECT_EQ(&GameManager::Create(scene), &created) << "the one that exists is kept";
    }
    EXPECT_FALSE(GameManager::HasInstance());  // the scene took it down

    Scene scene;
    GameObject& first = scene.CreateGameObject("First");
    GameManager& one = first.AddComponent<GameManager>();
    GameObject& second = scene.CreateGameObject("Second");
    // The newcomer finds one already registered and gives way. The first stays the instance right
    // away, while the second's whole object goes with the next step.
    second.AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), &one);
    scene.Step(0.1f);
    EXPECT_EQ(scene.Find("Second"), nullptr);

    // A root instance survives scene loads; copies brought in by the new scene are removed.
    scene.LoadScene("Next",
                    [](Scene& s) { s.CreateGameObject("Extra").AddComponent<GameManager>(); });
    // The load and the removal of the extra manager are both given time to take effect; the checks
    // look only at the state after two frames.
    scene.Step(0.1f);
    scene.Step(0.1f);
    EXPECT_EQ(scene.SceneName(), "Next");
    EXPECT_EQ(GameManager::Instance(), &one);
    // Passing true counts inactive ones too, so a duplicate that was merely switched off would be
    // noticed.
    EXPECT_EQ(scene.FindObjectsOfType<GameManager>(true).size(), 1u);
}
