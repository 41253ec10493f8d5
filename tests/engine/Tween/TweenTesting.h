// Test helpers for tweens: a scene stepped at a fixed 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Scene.h"
#include "support/LogCapture.h"

namespace TweenTesting {

constexpr float kStep = 1.0f / 60.0f;

// A scene with one object, stepped frame by frame.
class SceneFixture : public ::testing::Test {
protected:
    Engine::Scene scene;
    Engine::GameObject& object = scene.CreateGameObject("Tweened");
    Engine::Transform& transform = object.transform();

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }
    long long Frame() const { return scene.Clock().frameCount; }
};

}  // namespace TweenTesting
