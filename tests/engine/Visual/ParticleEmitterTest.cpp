// Particle emitters: stopping after their duration, bounded particle lists, repeatable
// particles, and playing or stopping a whole effect with its children.
#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "engine/Visual/ParticleEmitter.h"

using namespace Engine;

namespace {

constexpr float kFrame = 1.0f / 60;

class ParticleTest : public ::testing::Test {
protected:
    Scene scene;

    ParticleEmitter& Emitter(const char* name, GameObject* parent = nullptr) {
        return scene.CreateGameObject(name, parent).AddComponent<ParticleEmitter>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kFrame);
    }
};

}  // namespace

TEST_F(ParticleTest, NonLoopingEmitterStopsAfterItsDuration) {
    ParticleEmitter& smoke = Emitter("Smoke");
    smoke.loop = false;
    smoke.duration = 0.5f;
    smoke.emissionRate = 60.0f;
    smoke.startLifetime = 0.25f;
    ASSERT_TRUE(smoke.IsPlaying());  // plays on awake

    Frames(29);
    EXPECT_TRUE(smoke.IsPlaying());
    Frames(2);
    EXPECT_FALSE(smoke.IsPlaying());
    EXPECT_TRUE(smoke.IsAlive());  // what is out lives its lifetime
    size_t left = smoke.Particles().size();
    EXPECT_GT(left, 0u);
    Frames(16);
    EXPECT_FALSE(smoke.IsAlive());
    EXPECT_TRUE(smoke.Particles().empty());
}

TEST_F(ParticleTest, EmissionFollowsTheRateAndNeverExceedsTheCap) {
    ParticleEmitter& steady = Emitter("Steady");
    steady.emissionRate = 60.0f;
    steady.startLifetime = 10.0f;
    Frames(30);
    EXPECT_NEAR(static_cast<float>(steady.Particles().size()), 30.0f, 1.0f);

    ParticleEmitter& flood = Emitter("Flood");
    flood.emissionRate = 1e9f;
    flood.startLifetime = 100.0f;
    flood.maxParticles = 20;
    for (int i = 0; i < 120; ++i) {
        scene.Step(kFrame);
        ASSERT_LE(flood.Particles().size(), 20u);
    }
    EXPECT_EQ(flood.Particles().size(), 20u);
    flood.Emit(5);  // a burst on a full emitter adds nothing
    EXPECT_EQ(flood.Particles().size(), 20u);
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    ParticleEmitter& a = Emitter("A");
    ParticleEmitter& b = Emitter("B");
    ParticleEmitter& c = Emitter("C");
    for (ParticleEmitter* e : {&a, &b, &c}) {
        e->Stop();
        e->emissionRate = 30.0f;
        e->spread = 1.0f;
        e->gravity = {0, -9.8f, 0};
    }
    c.seed = 7;
    for (ParticleEmitter* e : {&a, &b, &c})
        e->Play();
    Frames(20);
    ASSERT_EQ(a.Particles().size(), b.Particles().size());
    ASSERT_FALSE(a.Particles().empty());
    bool cDiffers = false;
    for (size_t i = 0; i < a.Particles().size(); ++i) {
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
        cDiffers |= !(a.Particles()[i].position == c.Particles()[i].position);
    }
    EXPECT_TRUE(cDiffers);
    // Particles move away from the emitter along the emission direction, under gravity.
    EXPECT_GT(a.Particles().front().position.Magnitude(), 0.0f);
}

TEST_F(ParticleTest, PlayAndStopReachChildrenUnlessAskedNotTo) {
    ParticleEmitter& water = Emitter("Water");
    ParticleEmitter& spray = Emitter("Spray", &water.gameObject());
    water.playOnAwake = spray.playOnAwake = false;
    water.Stop();
    spray.Stop();

    water.Play(false);
    EXPECT_TRUE(water.IsPlaying());
    EXPECT_FALSE(spray.IsPlaying());
    water.Play();
    EXPECT_TRUE(spray.IsPlaying());

    water.Stop(false);
    EXPECT_FALSE(water.IsPlaying());
    EXPECT_TRUE(spray.IsPlaying());
    water.Stop();
    EXPECT_FALSE(spray.IsPlaying());

    // Hiding the effect clears it; showing it again plays it when it plays on awake.
    spray.playOnAwake = true;
    spray.Play();
    Frames(10);
    ASSERT_FALSE(spray.Particles().empty());
    water.gameObject().SetActive(false);
    EXPECT_TRUE(spray.Particles().empty());
    EXPECT_FALSE(spray.IsPlaying());
    water.gameObject().SetActive(true);
    EXPECT_TRUE(spray.IsPlaying());
    EXPECT_FALSE(water.IsPlaying());
}

// A stopped emitter leaves the frame's update pass once its last particle is gone, and Play or
// Emit brings it back; what it emits is the same as if it had stayed.
TEST_F(ParticleTest, StoppedEmitterCostsNoFrameUntilPlayedOrEmitting) {
    ParticleEmitter& smoke = Emitter("Smoke");
    smoke.emissionRate = 60.0f;
    smoke.startLifetime = 0.1f;
    Frames(3);
    const size_t playing = scene.UpdatingComponentCount();
    smoke.Stop();
    Frames(10);  // the last particles age out
    EXPECT_TRUE(smoke.Particles().empty());
    EXPECT_EQ(scene.UpdatingComponentCount(), playing - 1);

    smoke.Emit(3);
    EXPECT_EQ(scene.UpdatingComponentCount(), playing);
    Frames(1);
    ASSERT_EQ(smoke.Particles().size(), 3u);
    EXPECT_GT(smoke.Particles()[0].age, 0.0f);  // moved on by the frame

    Frames(10);
    smoke.Play();
    ParticleEmitter& fresh = Emitter("Fresh");
    fresh.emissionRate = 60.0f;
    fresh.startLifetime = 0.1f;
    Frames(3);
    ASSERT_FALSE(fresh.Particles().empty());
    ASSERT_EQ(smoke.Particles().size(), fresh.Particles().size());
    for (size_t i = 0; i < fresh.Particles().size(); ++i) {
        EXPECT_EQ(smoke.Particles()[i].position, fresh.Particles()[i].position) << i;
    }
}
