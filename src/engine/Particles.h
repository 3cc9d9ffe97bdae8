// Particle effects. A ParticleSystem emits particles from its origin with the classic gravity
// model: each particle starts with a random angle, speed, life, size, spin and colour (value ±
// variance) and moves under gravity plus radial and tangential acceleration while its size,
// spin and colour move towards their end values. The ready-made kinds (fire, smoke, meteor)
// set our defaults; callers then change what they need.
//
// Particles live where they were emitted: a particle's start is kept in world space, or in the
// space of an ancestor chosen with setPositionSpace, so when the emitter or any node between it
// and that space moves (a plane carrying its trail's emitter), the particles stay behind and
// form a trail. An effect with a finite duration removes itself from its parent once it has
// stopped and its last particle is gone, when auto-remove is on.
#pragma once

#include "engine/Backend.h"
#include "engine/Node.h"

#include <random>
#include <vector>

namespace eng {

class ParticleSystem : public Node {
public:
    enum class Kind { Fire, Smoke, Meteor };
    static constexpr float kDurationInfinity = -1;
    static constexpr float kEndSizeEqualToStart = -1;

    static ParticleSystem* create(Kind kind, int totalParticles);
    static ParticleSystem* createFire(int total = 250) { return create(Kind::Fire, total); }
    static ParticleSystem* createSmoke(int total = 200) { return create(Kind::Smoke, total); }
    static ParticleSystem* createMeteor(int total = 150) { return create(Kind::Meteor, total); }

    Kind getKind() const { return kind_; }
    void setTotalParticles(int n);
    int getTotalParticles() const { return total_; }
    void setDuration(float seconds) { duration_ = seconds; } // kDurationInfinity = endless
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { rate_ = perSecond; }
    float getEmissionRate() const { return rate_; }
    void setPosVar(Vec2 v) { posVar_ = v; }
    void setAngle(float degrees) { angle_ = degrees; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    void setSpeed(float s) { speed_ = s; }
    void setSpeedVar(float s) { speedVar_ = s; }
    void setGravity(Vec2 g) { gravity_ = g; }
    Vec2 getGravity() const { return gravity_; }
    void setRadialAccel(float a) { radial_ = a; }
    void setRadialAccelVar(float a) { radialVar_ = a; }
    void setTangentialAccel(float a) { tangential_ = a; }
    void setTangentialAccelVar(float a) { tangentialVar_ = a; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    void setStartSize(float s) { startSize_ = s; }
    void setStartSizeVar(float s) { startSizeVar_ = s; }
    void setEndSize(float s) { endSize_ = s; } // kEndSizeEqualToStart keeps the start size
    void setEndSizeVar(float s) { endSizeVar_ = s; }
    void setStartSpin(float d) { startSpin_ = d; }
    void setStartSpinVar(float d) { startSpinVar_ = d; }
    void setEndSpin(float d) { endSpin_ = d; }
    void setEndSpinVar(float d) { endSpinVar_ = d; }
    void setStartColor(Color4F c) { startColor_ = c; }
    void setStartColorVar(Color4F c) { startColorVar_ = c; }
    void setEndColor(Color4F c) { endColor_ = c; }
    void setEndColorVar(Color4F c) { endColorVar_ = c; }
    void setBlendAdditive(bool additive) { additive_ = additive; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    // The ancestor whose space the particles live in (the map layer, say, so a trail pans and
    // zooms with the map); null, or a node that is not an ancestor, means world space. Only
    // compared with the live parent chain, never followed.
    void setPositionSpace(const Node* ancestor) { space_ = ancestor; }

    bool isActive() const { return active_; }
    void stopSystem() { active_ = false; }
    void resetSystem();
    int getParticleCount() const { return static_cast<int>(particles_.size()); }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& world, Color4B displayed) override;
    void onEnter() override;

protected:
    explicit ParticleSystem(Kind kind, int total);

private:
    struct Particle {
        Vec2 pos;   // travelled from the start, the emitter's local units
        Vec2 start; // the emitter's origin at emission, in the particles' space
        Vec2 dir;   // velocity, units per second
        float radial, tangential;
        float size, sizeDelta; // per second
        float spin, spinDelta;
        Color4F color, colorDelta;
        float life; // seconds left
    };
    float rnd(); // uniform in [-1, 1]
    // The emitter's own space into the particles' space.
    Affine toParticleSpace() const;
    void emit();

    Kind kind_;
    int total_;
    float duration_ = kDurationInfinity;
    float rate_ = 0;
    Vec2 posVar_;
    float angle_ = 90, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    Vec2 gravity_;
    float radial_ = 0, radialVar_ = 0;
    float tangential_ = 0, tangentialVar_ = 0;
    float life_ = 1, lifeVar_ = 0;
    float startSize_ = 16, startSizeVar_ = 0;
    float endSize_ = kEndSizeEqualToStart, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0};
    Color4F endColor_{1, 1, 1, 0}, endColorVar_{0, 0, 0, 0};
    bool additive_ = false;
    bool autoRemove_ = true;
    const Node* space_ = nullptr; // see setPositionSpace

    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::vector<Particle> particles_;
    std::minstd_rand random_;
};

} // namespace eng
