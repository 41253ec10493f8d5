// The per-frame tween pass must not touch the heap: a hundred running tweens and sequences are
// stepped while every allocation of the test program is counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "TweenTesting.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;

// Sets up 25 objects with four endless players each: a move, a scale, a value tween and a
// sequence. One full scene step lets them capture their start values; after that the clock and the
// manager's tween stage are driven directly, so that no other scene work falls into the counted
// 120 frames.
TEST(TweenAllocationTest, SteppingRunningTweensAllocatesNothing) {
    Scene scene;
    // Sized once and never grown, since the lambdas below hold references to its elements.
    std::vector<float> values(25, 0.0f);
    int updates = 0;
    for (int i = 0; i < 25; ++i) {
        Transform& t = scene.CreateGameObject("T" + std::to_string(i)).transform();
        float& v = values[static_cast<size_t>(i)];
        Tweens::Move(t, {1.0f, 2.0f, 3.0f}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        Tweens::Scale(t, 2.0f, 0.7f).SetLoops(-1, LoopType::Restart).SetEase(Ease::OutBack);
        Tweens::To([&v] { return v; }, [&v](float f) { v = f; }, 5.0f, 0.3f)
            .SetLoops(-1, LoopType::Incremental)
            .OnUpdate([&updates] { ++updates; });
        Tweens::NewSequence()
            .Append(Tweens::LocalRotate(t, Vector3{0.0f, 90.0f, 0.0f}, 0.2f))
            .AppendCallback([&updates] { ++updates; })
            .AppendInterval(0.1f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager& manager = Tweens::ManagerOf(scene);
    // Four for each object; the rotation inside a sequence is not counted separately.
    ASSERT_EQ(manager.ActiveCount(), 100);
    scene.Step(TweenTesting::kStep);  // first pass captures start values

    AllocationCounter::Start();
    for (int frame = 0; frame < 120; ++frame) {
        scene.Clock().Advance(TweenTesting::kStep);
        manager.OnFrameStage(FrameStage::Tweens);
    }
    EXPECT_EQ(AllocationCounter::Stop(), 0);
    // Guards against a pass that allocates nothing because it does nothing: the 25 OnUpdate
    // callbacks alone give 3000 calls in 120 frames, and the first step and the sequence callbacks
    // add more.
    EXPECT_GT(updates, 120 * 25);
    EXPECT_EQ(manager.ActiveCount(), 100);
}
