// Particle emission and motion, with a small seeded generator so effects are repeatable.
#include "engine/Visual/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"

namespace Engine {

namespace {

constexpr int kHardParticleCap = 10000;  // whatever a template asks for

}  // namespace

template <class F>
void ParticleEmitter::ForEachEmitter(bool withChildren, F&& apply) {
    if (!withChildren) {
        apply(*this);
        return;
    }
    for (ParticleEmitter* e : gameObject().GetComponentsInChildren<ParticleEmitter>())
        apply(*e);
}

void ParticleEmitter::Play(bool withChildren) {
    ForEachEmitter(withChildren, [](ParticleEmitter& e) {
        if (e.playing_) return;
        e.playing_ = true;
        e.HoldUpdates(false);
        e.cycleTime_ = 0.0f;
        e.pending_ = 0.0f;
        e.Reseed();
    });
}

void ParticleEmitter::Stop(bool withChildren) {
    ForEachEmitter(withChildren, [](ParticleEmitter& e) { e.playing_ = false; });
}

void ParticleEmitter::Clear(bool withChildren) {
    ForEachEmitter(withChildren, [](ParticleEmitter& e) { e.particles_.clear(); });
}

void ParticleEmitter::Awake() {
    Reseed();
}

void ParticleEmitter::Reseed() {
    rng_ = seed != 0 ? seed : 1;  // xorshift never leaves 0
}

void ParticleEmitter::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleEmitter::OnDisable() {
    playing_ = false;
    particles_.clear();
}

void ParticleEmitter::Update() {
    Simulate(scene().Clock().deltaTime);
    // Most emitters wait stopped (a parked vehicle's exhaust): they cost a frame nothing
    // until Play or Emit gives them particles again.
    if (!IsAlive()) HoldUpdates(true);
}

void ParticleEmitter::Simulate(float seconds) {
    for (Particle& p : particles_) {
        p.age += seconds;
        p.position += p.velocity * seconds;
        p.velocity += gravity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    // A cycle that ends in this step only emits for the part of the step before its end.
    float emitting = seconds;
    cycleTime_ += seconds;
    if (cycleTime_ >= duration) {
        if (loop) {
            cycleTime_ = duration > 0.0f ? std::fmod(cycleTime_, duration) : 0.0f;
        } else {
            emitting = std::max(0.0f, seconds - (cycleTime_ - duration));
            cycleTime_ = std::max(duration, 0.0f);
            playing_ = false;
        }
    }
    float rate = emissionRate > 0.0f ? emissionRate : 0.0f;
    pending_ += rate * emitting;
    if (!(pending_ < kHardParticleCap)) pending_ = kHardParticleCap;  // a huge rate owes no more
    int count = static_cast<int>(pending_);
    pending_ -= static_cast<float>(count);
    Emit(count);
}

void ParticleEmitter::Emit(int count) {
    int cap = std::clamp(maxParticles, 0, kHardParticleCap);
    int room = cap - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count > 0) HoldUpdates(false);
    Vector3 main = direction.Normalized();
    for (int i = 0; i < count; ++i) {
        Vector3 jitter(NextRandom(), NextRandom(), NextRandom());
        Vector3 heading = (main + jitter * spread).Normalized();
        particles_.push_back({Vector3::Zero(), heading * startSpeed, 0.0f, startLifetime});
    }
}

float ParticleEmitter::NextRandom() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_) / 2147483648.0f - 1.0f;
}

}  // namespace Engine
