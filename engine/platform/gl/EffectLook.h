// How sprites and particles look, shared by the world and interface passes: which sprite
// names read as round, how particles fade and shrink, and which effects belong to a screen.
#pragma once

#include <algorithm>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/Renderer.h"

namespace Engine {

// Sprites have no pictures here; these names are drawn as discs instead of squares.
inline bool SpriteLooksRound(const std::string& sprite) {
    for (const char* word : {"circle", "dot", "round", "glow", "shadow", "coin"}) {
        if (sprite.find(word) != std::string::npos) return true;
    }
    return false;
}

struct ParticleLook {
    float size = 0.0f;  // local units, before the emitter's scale
    float alpha = 0.0f;
};

// Fades and shrinks with age: full at birth, gone at the end of its lifetime.
inline ParticleLook LookOf(const ParticleEmitter& emitter, const ParticleEmitter::Particle& p) {
    float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return {emitter.startSize * (1.0f - t), emitter.color.a * (1.0f - t)};
}

// The canvas an effect sits under, if any: screens' sprites and particles are drawn with the
// interface, between canvases by sorting order, rather than in the world.
inline const Canvas* OwningCanvas(const Renderer& renderer) {
    return renderer.gameObject().GetComponentInParent<Canvas>(true);
}

}  // namespace Engine
