// Step sequences: when they run, how waits resume, and what stops them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"

using namespace Engine;

namespace {

// Sixty steps make one second, so a wait of 0.5 seconds takes 30 frames and one of 0.1 seconds
// takes 6.
constexpr float kStep = 1.0f / 60.0f;

// Adds no behaviour of its own; the tests need just what Component gives it, the starting and
// stopping of routines.
struct Host : Component {
    std::vector<std::string>* trace = nullptr;
};

class RoutineTest : public ::testing::Test {
protected:
    Scene scene;
    std::vector<std::string> trace;
    // Members are initialised in the order they are declared, so scene must come before object,
    // and object before host.
    GameObject& object = scene.CreateGameObject("Host");
    Host& host = object.AddComponent<Host>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }
    // Stamps the event with the frame it ran in. Before the first step the count is 0, so "@0"
    // means it ran inside StartCoroutine.
    void Mark(const std::string& what) {
        trace.push_back(what + "@" + std::to_string(scene.Clock().frameCount));
    }
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToFirstWaitAndResumesNextFrame) {
    // A lambda's captures live in the lambda object, not in the coroutine's frame. The lambda is
    // therefore kept in a named local: calling a temporary would leave the captured pointer
    // dangling at the first resume.
    auto routine = [this]() -> Routine {
        Mark("start");
        co_await WaitForNextFrame();
        Mark("after-frame");
        co_await WaitForNextFrame();
        Mark("end");
    };
    Coroutine handle = host.StartCoroutine(routine());
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0"}));
    EXPECT_TRUE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0", "after-frame@1", "end@2"}));
    EXPECT_TRUE(handle.IsFinished());
}

TEST_F(RoutineTest, AwaitingAFinishedRoutineCostsNoFrame) {
    auto quick = [this]() -> Routine {
        Mark("child");
        co_return;
    };
    auto outer = [this, quick]() -> Routine {
        co_await quick();  // finishes at once
        // The second way to wait: quick runs as a routine of its own and is awaited by its handle.
        // Neither way may cost a frame, so the whole trace is stamped 0 with no step taken.
        Coroutine done = host.StartCoroutine(quick());
        co_await done;  // already finished
        Mark("parent");
    };
    host.StartCoroutine(outer());
    EXPECT_EQ(trace, (std::vector<std::string>{"child@0", "child@0", "parent@0"}));
}

TEST_F(RoutineTest, ParentResumesInTheFrameItsChildEnds) {
    auto child = [this]() -> Routine {
        co_await WaitForSeconds(0.5f);
        Mark("child-end");
    };
    auto parent = [this, child]() -> Routine {
        co_await child();
        Mark("parent-end");
    };
    host.StartCoroutine(parent());
    // One frame short of 0.5 seconds. The next one ends the child, and the parent must go on in
    // that same frame 30, not in frame 31.
    Frames(29);
    EXPECT_TRUE(trace.empty());
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"child-end@30", "parent-end@30"}));
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroRealtimeWaitsDoNot) {
    bool scaledDone = false, realDone = false;
    auto scaled = [&]() -> Routine {
        co_await WaitForSeconds(0.1f);
        scaledDone = true;
    };
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        realDone = true;
    };
    // Set before the routines start, so the scaled wait gains no time at all. The 60 frames still
    // pass one real second, more than the 0.1 the other wait needs.
    scene.Clock().timeScale = 0.0f;
    host.StartCoroutine(scaled());
    host.StartCoroutine(real());
    Frames(60);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    scene.Clock().timeScale = 1.0f;
    // Six frames are just 0.1 seconds: the frozen frames must not have counted, and the wait must
    // not need a seventh.
    Frames(6);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, WaitForSecondsEndsOnTheFrameTheTimeIsReached) {
    int frameDone = -1;
    auto r = [&]() -> Routine {
        co_await WaitForSeconds(1.0f);
        frameDone = static_cast<int>(scene.Clock().frameCount);
    };
    host.StartCoroutine(r());
    // One frame more than needed, so that a wait ending late through float rounding shows up as 61
    // and not as the initial -1.
    Frames(61);
    EXPECT_EQ(frameDone, 60);
}

TEST_F(RoutineTest, EndOfFrameAndPredicateWaits) {
    bool flag = false;
    auto r = [&]() -> Routine {
        co_await WaitForEndOfFrame();
        Mark("eof");
        co_await WaitUntil([&] { return flag; });
        Mark("until");
    };
    host.StartCoroutine(r());
    // The end of frame 1 still belongs to the first step, hence "eof@1". The predicate then stays
    // false through frame 3.
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"eof@1"}));
    flag = true;
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"eof@1", "until@4"}));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostStopsItsRoutines) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        GameObject& other = scene.CreateGameObject("Other");
        Host& h = other.AddComponent<Host>();
        int ticks = 0;
        auto loop = [&]() -> Routine {
            for (;;) {
                ++ticks;
                co_await WaitForNextFrame();
            }
        };
        Coroutine handle = h.StartCoroutine(loop());
        Frames(2);
        // One tick at the start and one for each of the two frames.
        EXPECT_EQ(ticks, 3);
        if (destroy) {
            // Destroying is put off to the end of the next step, so the routine gets one more
            // tick, the fourth. Deactivating, in the other branch, stops it before SetActive
            // returns.
            scene.Destroy(&other);
            Frames(1);  // still alive during this frame
            EXPECT_EQ(ticks, 4);
        } else {
            other.SetActive(false);
        }
        EXPECT_FALSE(handle.IsRunning());
        Frames(3);
        EXPECT_EQ(ticks, destroy ? 4 : 3);
    }
}

TEST_F(RoutineTest, StopCoroutineStopsOneAndLeavesTheOthers) {
    int a = 0, b = 0;
    auto count = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await WaitForNextFrame();
        }
    };
    Coroutine ha = host.StartCoroutine(count(a));
    Coroutine hb = host.StartCoroutine(count(b));
    Frames(1);
    host.StopCoroutine(ha);
    Frames(2);
    // Each routine counts once when started. The first then runs for one frame, giving 2, and the
    // other for all three, giving 4.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_TRUE(hb.IsRunning());
}

TEST_F(RoutineTest, RoutineMayStopItselfOrItsWholeHost) {
    Coroutine self;
    int after = 0;
    auto selfStop = [&]() -> Routine {
        co_await WaitForNextFrame();
        // The routine is still executing when it is stopped, so its frame cannot be freed under it
        // here. The body goes on to its next co_await and is not resumed from there.
        host.StopAllCoroutines();
        co_await WaitForNextFrame();
        ++after;
    };
    self = host.StartCoroutine(selfStop());
    Frames(3);
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(after, 0);
}

TEST_F(RoutineTest, AThrowingRoutineEndsWithoutResumingItsCaller) {
    bool callerResumed = false;
    auto failing = []() -> Routine {
        // Waiting first makes the throw happen inside a scene step and not in StartCoroutine. The
        // exception must not escape from Step, or the test itself would fail.
        co_await WaitForNextFrame();
        throw std::runtime_error("broken map");
    };
    auto caller = [&]() -> Routine {
        co_await failing();
        callerResumed = true;
    };
    Coroutine handle = host.StartCoroutine(caller());
    Frames(3);
    EXPECT_FALSE(callerResumed);
    // Stopping must be harmless whatever state the failure left the caller in, and nothing may be
    // counted as running afterwards.
    host.StopCoroutine(handle);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    object.SetActive(false);
    bool ran = false;
    auto r = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling r() only builds the routine; its body waits for StartCoroutine to run it. On an
    // inactive object not even the part before the first wait runs.
    Coroutine handle = host.StartCoroutine(r());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ManyRoutinesEndingInOneFrameAllRun) {
    // Routines that finish while the scheduler walks its list must not disturb the walk.
    int done = 0;
    auto once = [&]() -> Routine {
        co_await WaitForNextFrame();
        ++done;
    };
    auto atEnd = [&]() -> Routine {
        co_await WaitForEndOfFrame();
        ++done;
    };
    // Each call of the lambda makes a separate routine. Three end in the next-frame pass and three
    // in the end-of-frame pass, so both walks see their list shrink under them.
    for (int i = 0; i < 3; ++i) host.StartCoroutine(once());
    for (int i = 0; i < 3; ++i) host.StartCoroutine(atEnd());
    Frames(1);
    EXPECT_EQ(done, 6);
    // Finished routines are off the books by the end of the same step.
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}
