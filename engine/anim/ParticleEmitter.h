#pragma once
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Graphic.h"

namespace zb {

class Sprite;

// Small sprite particles for sparkles and turn markers. Particles are born at the element's pivot (spread over
// its rectangle when EmitOverRect), fly in the element's own space, fade out and shrink over their lifetime.
// It steps in Animate; it takes no touches. Emitting stops while Emitting is false; live particles finish.
// While it emits or has live particles it asks the frame loop for frames (see FrameDemand). While motion is
// reduced (ReducedMotion) no particle is born and none is kept.
class ParticleEmitter : public Graphic {
public:
    ParticleEmitter();

    void SetSprite(const std::string& resourcePath);
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }

    bool Emitting = true;
    float Rate = 10.0f;          // particles per second
    float Lifetime = 1.0f;       // seconds
    float SpeedMin = 50.0f;      // canvas units per second
    float SpeedMax = 150.0f;
    float DirectionDegrees = -90.0f;  // 0 = right, -90 = up (y grows downwards)
    float SpreadDegrees = 360.0f;     // total cone width around the direction
    float StartSize = 24.0f;
    float EndSize = 8.0f;
    bool Fade = true;
    bool EmitOverRect = false;
    size_t MaxParticles = 200;
    // Ambient sparkles (not a result's): drawn at the ambient frame rate, frozen while ambient motion is paused.
    bool Ambient = false;

    void Burst(int count);
    void Clear() { particles.clear(); }
    size_t ParticleCount() const { return particles.size(); }

    void OnDisable() override;
    void Animate(float deltaTime) override;
    void AddQuads(GraphicDrawContext& context) override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float rotation = 0.0f;
    };
    void Spawn();
    float Uniform(float low, float high);

    std::shared_ptr<Sprite> sprite;
    std::vector<Particle> particles;
    float pending = 0.0f;
    std::minstd_rand rng{20240601u};
};

} // namespace zb
