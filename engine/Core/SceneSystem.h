// Engine services that live beside a scene and take part in its frame loop (tweens, input,
// physics, audio, web completions). Created on first use by Scene::GetSystem<T>().
#pragma once

namespace Engine {

class GameObject;
class Scene;

// Points of the frame where systems are called, in frame order.
enum class FrameStage {
    Events,      // platform events and main-thread completions
    Input,       // take this frame's input snapshot
    Tweens,      // after routines waiting for the next frame or for time
    Render,      // after LateUpdate
    EndOfFrame,  // after routines waiting for the end of the frame, before destroys
};

class SceneSystem {
public:
    explicit SceneSystem(Scene& scene) : scene_(scene) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    virtual void OnFrameStage(FrameStage /*stage*/) {}
    // Called for every object about to be destroyed (its subtree included, deepest last).
    virtual void OnGameObjectDestroyed(GameObject& /*object*/) {}

    Scene& scene() const { return scene_; }

private:
    Scene& scene_;
};

}  // namespace Engine
