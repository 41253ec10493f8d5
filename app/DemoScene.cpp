// The demo: cars drive a looping street, a light switches on a step sequence, a sign bounces on
// a tween, and a tap on a car stops it. Every event is printed with its frame.
#include "app/DemoScene.h"

#include <string>

#include "engine/Camera/Camera.h"
#include "engine/Core/Scene.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Tween/Tweens.h"
#include "engine/platform/HeadlessPlatform.h"

using namespace Engine;

namespace {

std::ostream* g_out = nullptr;

void Say(const std::string& what) {
    *g_out << "[frame " << Time::FrameCount() << ", " << Time::GameTime() << " s] " << what << "\n";
}

// Drives along +x and wraps round a 12-cell street; a tap toggles it.
class DemoCar : public Component {
public:
    float speed = 3.0f;
    bool driving = true;
    void Update() override {
        if (!driving) return;
        Vector3 p = transform().Position();
        p.x += speed * Time::DeltaTime();
        if (p.x > 6.0f) {
            p.x -= 12.0f;
            Say(gameObject().Name() + " went round the block");
        }
        transform().SetPosition(p);
    }
};

// Switches between green and red every 1.5 s.
class DemoLight : public Component {
public:
    void Start() override { StartCoroutine(ICycle()); }

private:
    Routine ICycle() {
        for (bool green = true;; green = !green) {
            Say(std::string("light turns ") + (green ? "green" : "red"));
            co_await WaitForSeconds(1.5f);
        }
    }
};

// Taps the screen where a car is drawn, through the camera and the physics ray cast.
class DemoTapper : public Component {
public:
    HeadlessPlatform* platform = nullptr;
    GameObject* target = nullptr;
    void Start() override { StartCoroutine(ITap()); }

private:
    Routine ITap() {
        co_await WaitForSeconds(1.0f);
        Vector3 screen = Camera::Main()->WorldToScreenPoint(target->transform().Position());
        platform->Tap({screen.x, screen.y});
        Say("tap at (" + std::to_string(static_cast<int>(screen.x)) + ", " +
            std::to_string(static_cast<int>(screen.y)) + ")");
        co_await WaitForNextFrame();
        RaycastHit hit;
        Ray ray = Camera::Main()->ScreenPointToRay(Vector2(screen.x, screen.y));
        if (Physics::Raycast(ray, hit) && hit.gameObject()) {
            auto* car = hit.gameObject()->GetComponent<DemoCar>();
            car->driving = false;
            Say("the tap hit " + hit.gameObject()->Name() + ", which stops");
        }
    }
};

}  // namespace

int RunDemoScene(float seconds, std::ostream& out) {
    g_out = &out;
    Scene scene;
    HeadlessPlatform platform(scene);

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().SetMain(true);

    GameObject* firstCar = nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject& car = scene.CreateGameObject("Car" + std::to_string(i + 1));
        car.transform().SetPosition({-4.0f + 4.0f * static_cast<float>(i), 0.5f, 0});
        car.transform().SetLocalEulerAngles({0, 90, -90});
        car.AddComponent<DemoCar>().speed = 2.0f + static_cast<float>(i);
        car.AddComponent<BoxCollider>().SetSize({1, 1, 2});
        if (!firstCar) firstCar = &car;
    }
    scene.CreateGameObject("TrafficLight").AddComponent<DemoLight>();

    GameObject& sign = scene.CreateGameObject("Sign");
    sign.transform().SetPosition({0, 3, 0});
    Tweens::MoveY(sign.transform(), 3.5f, 0.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .OnStepComplete([] { Say("the sign bounces"); });

    auto& tapper = scene.CreateGameObject("Tapper").AddComponent<DemoTapper>();
    tapper.platform = &platform;
    tapper.target = firstCar;

    platform.RunUntil([] { return false; }, seconds);
    Say("demo over: " + std::to_string(scene.LiveComponentCount()) + " components, " +
        std::to_string(scene.Clock().frameCount) + " frames of 1/60 s");
    g_out = nullptr;
    return 0;
}
