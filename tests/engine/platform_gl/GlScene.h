// Fixture for the renderer tests: one offscreen context and renderer for the whole program,
// a fresh scene per test with a main camera, and pixel look-ups in screen coordinates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Camera/Camera.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/Visual/MeshRenderer.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/gl/OffscreenContext.h"
#include "engine/platform_gl/Pixels.h"

namespace Engine::Testing {

class GlScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (context_ || !skipReason_.empty()) return;
        std::string error;
        context_ = OffscreenContext::Create(64, 64, error).release();
        if (!context_) {
            skipReason_ = error;
            return;
        }
        renderer_ = new GlRenderer();
        if (!renderer_->Init(error)) skipReason_ = error;
    }

    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        Screen::SetSize(1080, 1920);
    }
    ~GlScene() override { Screen::SetSize(1080, 1920); }

    // A main camera at position looking along +z (turned by euler degrees).
    Camera& MakeCamera(Vector3 position = {0, 0, -10}, Vector3 euler = {}, float fov = 60.0f) {
        GameObject& g = scene.CreateGameObject("Main Camera");
        g.transform().SetPosition(position);
        g.transform().SetEulerAngles(euler);
        Camera& camera = g.AddComponent<Camera>();
        camera.SetMain(true);
        camera.SetFieldOfView(fov);
        return camera;
    }
    MeshRenderer& MakeMesh(PrimitiveType type, Vector3 position, Vector3 size, Color color,
                           GameObject* parent = nullptr) {
        GameObject& g = scene.CreateGameObject("Mesh", parent);
        g.transform().SetPosition(position);
        return g.AddComponent<MeshRenderer>(type, size, color);
    }

    RgbaImage Frame(int w, int h) {
        std::string error;
        EXPECT_TRUE(context_->Resize(w, h, error)) << error;
        EXPECT_TRUE(context_->MakeCurrent());
        renderer_->Render(scene, w, h);
        return context_->ReadPixels();
    }
    int LastDrawCalls() const { return renderer_->LastDrawCalls(); }

    Scene scene;

    // Shared for the program: building contexts and shaders per test would dominate the run.
    static inline OffscreenContext* context_ = nullptr;
    static inline GlRenderer* renderer_ = nullptr;
    static inline std::string skipReason_;
};

}  // namespace Engine::Testing
