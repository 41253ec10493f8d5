// A simple particle effect: emits particles at a rate for a duration (once or looping) and
// moves them on scaled frame time. Same seed, same particles, so runs repeat exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math/Vector3.h"
#include "engine/Visual/Renderer.h"

namespace Engine {

class ParticleEmitter final : public Renderer {
    UNJAM_COMPONENT(ParticleEmitter)
public:
    ParticleEmitter() { KeepLiveList<ParticleEmitter>(); }

    // In the emitter's local space; the renderer fades and shrinks them by age / lifetime.
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    // Starts emitting from the beginning of a cycle; a playing emitter just keeps playing.
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live to the end of their lifetime.
    void Stop(bool withChildren = true);
    // Removes every particle at once.
    void Clear(bool withChildren = true);
    // Sends out count particles now, playing or not (bursts, hit flashes).
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float CycleTime() const { return cycleTime_; }  // seconds into the current cycle
    const std::vector<Particle>& Particles() const { return particles_; }

    float duration = 1.0f;  // seconds of one cycle; a non-looping emitter stops after it
    bool loop = true;
    bool playOnAwake = true;     // play whenever the object becomes active
    float emissionRate = 10.0f;  // particles per second while playing
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.1f;             // drawn size, local units
    Vector3 direction = Vector3::Up();  // main direction of emission, local space
    float spread = 0.3f;                // 0 straight along direction, 1 about as wide as long
    Vector3 gravity;                    // acceleration, local space
    int maxParticles = 100;             // particles beyond this many are not emitted
    uint32_t seed = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class F>
    void ForEachEmitter(bool withChildren, F&& apply);
    void Simulate(float seconds);
    void Reseed();       // every play repeats the same particles
    float NextRandom();  // uniform in [-1, 1)

    std::vector<Particle> particles_;
    float cycleTime_ = 0.0f;
    float pending_ = 0.0f;  // fraction of a particle owed by the emission rate
    uint32_t rng_ = 1;
    bool playing_ = false;
};

}  // namespace Engine
