/*
 * Simulates short-lived particles and draws each as a square quad. Each Animate step ages and
 * moves the live ones, removes the expired, adds those due by Rate and then asks the frame loop
 * for another frame if there is more to show. AddQuads derives size and opacity from a particle's
 * age alone.
 */
#include "engine/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/ReducedMotion.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"

namespace zb {

ParticleEmitter::ParticleEmitter() { RaycastTarget = false; }

void ParticleEmitter::SetSprite(const std::string& resourcePath) { sprite = Resources::LoadSprite(resourcePath); }

void ParticleEmitter::OnDisable() {
    particles.clear();
    pending = 0.0f;
}

float ParticleEmitter::Uniform(float low, float high) {
    // Its own generator: sparkles must not change the game's random draws.
    std::uniform_real_distribution<float> d(std::min(low, high), std::max(low, high));
    return d(rng);
}

void ParticleEmitter::Spawn() {
    // Both Burst and the steady rate pass through here; births above the limit are dropped, not
    // postponed.
    if (particles.size() >= MaxParticles || ReducedMotion::IsOn()) {
        return;
    }
    Particle p;
    if (EmitOverRect && GetElement()) {
        Vector2 min = GetElement()->RectMin(), max = GetElement()->RectMax();
        p.position = {Uniform(min.x, max.x), Uniform(min.y, max.y)};
    }
    // The spread is centred on the direction: -90 with a spread of 60 gives angles from -120 to
    // -60.
    float angle = (DirectionDegrees + Uniform(-SpreadDegrees / 2, SpreadDegrees / 2)) *
                  std::numbers::pi_v<float> / 180.0f;
    float speed = Uniform(SpeedMin, SpeedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.rotation = Uniform(0.0f, 360.0f);
    particles.push_back(p);
}

void ParticleEmitter::Burst(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleEmitter::Animate(float deltaTime) {
    if (ReducedMotion::IsOn()) {
        // Calm: no sparkles at all; the ones flying when it was chosen go at once.
        particles.clear();
        pending = 0.0f;
        return;
    }
    SceneTree* tree = GetTree();
    // Returning before the ageing and the frame request freezes the particles where they are and
    // lets the frame loop rest.
    if (Ambient && tree != nullptr && tree->Demand().AmbientPaused()) {
        return;
    }
    for (Particle& p : particles) {
        p.age += deltaTime;
        p.position += p.velocity * deltaTime;
    }
    // Expired particles go before new ones are born, which frees their places under MaxParticles.
    std::erase_if(particles, [this](const Particle& p) { return p.age >= Lifetime; });
    if (Emitting && Rate > 0) {
        // The fraction is carried over: from 0, a Rate of 10 and a step of 0.25 s give 2.5, so two
        // are born and 0.5 waits.
        pending += Rate * deltaTime;
        while (pending >= 1.0f) {
            pending -= 1.0f;
            Spawn();
        }
    }
    if (tree != nullptr && (!particles.empty() || (Emitting && Rate > 0))) {
        if (Ambient) {
            tree->Demand().Ambient();
        } else {
            tree->Demand().Full();
        }
    }
}

void ParticleEmitter::AddQuads(GraphicDrawContext& context) {
    if (particles.empty()) {
        return;
    }
    const Texture* texture = sprite ? sprite->GetTexture(context.renderer) : nullptr;
    for (const Particle& p : particles) {
        // A lifetime of 0 counts as fully aged, which avoids dividing by zero. Halfway through its
        // life, a particle going from size 24 to 8 is drawn at 16.
        float t = Lifetime > 0 ? p.age / Lifetime : 1.0f;
        float size = StartSize + (EndSize - StartSize) * t;
        Color tint = DrawColor(context.worldAlpha);
        if (Fade) {
            tint.a *= 1.0f - t;
        }
        Vector2 half{size / 2, size / 2};
        AddRectQuad(context, p.position - half, p.position + half, texture, tint);
    }
}

} // namespace zb
