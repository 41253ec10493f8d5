// Test helpers for tweens: a scene stepped at a fixed 1/60 s and a capture of logged errors.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"

namespace TweenTesting {

constexpr float kStep = 1.0f / 60.0f;

// Switches the log on and keeps the error lines written while it lives.
class Errors {
public:
    Errors() : wasEnabled_(Engine::Log::IsEnabled()) {
        Engine::Log::SetEnabled(true);
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view message) {
            if (level == Engine::LogLevel::Error) lines.emplace_back(message);
        });
    }
    ~Errors() {
        Engine::Log::SetSink({});
        Engine::Log::SetEnabled(wasEnabled_);
    }
    Errors(const Errors&) = delete;
    Errors& operator=(const Errors&) = delete;

    bool Mentions(std::string_view part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    bool wasEnabled_;
};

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
