/*
 * Simulates and draws particles that share one soft dot texture. Entering the scene schedules
 * update, which emits new particles at the set rate, moves the live ones, erases the dead and may
 * finally remove the node. Each particle keeps its start in the particles' space and its travel in
 * the emitter's units; draw joins the two through the inverse of the transform that emit used, so
 * both must go through toParticleSpace.
 */
#include "engine/Particles.h"

#include "engine/Renderer.h"
#include "engine/Textures.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr int kDotSize = 32;

// A soft round dot, white with alpha falling off from the centre.
TextureId particleTexture() {
    Image img;
    img.width = img.height = kDotSize;
    img.rgba.resize(kDotSize * kDotSize * 4);
    float c = (kDotSize - 1) / 2.0f;
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            // Distance from the centre (15.5, 15.5) in units of the 16-pixel radius. Corners come
            // out above 1, and the clamp below makes them fully transparent.
            float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (kDotSize / 2.0f);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            uint8_t* p = &img.rgba[(y * kDotSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Squaring softens the edge: halfway out, 0.5 becomes 0.25 and the alpha is 63.
            p[3] = static_cast<uint8_t>(a * a * 255);
        }
    return TextureCache::getInstance().add("engine:particle", img);
}

uint8_t channel(float v) {
    // The clamp comes first because converting an out-of-range float to uint8_t is undefined. The
    // added 0.5 rounds, so 0.5 gives 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

} // namespace

ParticleSystem* ParticleSystem::create(Kind kind, int totalParticles) {
    return new ParticleSystem(kind, totalParticles);
}

ParticleSystem::ParticleSystem(Kind kind, int total)
    : kind_(kind), total_(std::max(1, total)), random_(std::random_device{}()) {
    // Our defaults for the three kinds.
    switch (kind) {
    case Kind::Fire:
        angle_ = 90;
        angleVar_ = 10;
        speed_ = 60;
        speedVar_ = 20;
        posVar_ = {20, 10};
        life_ = 2.5f;
        lifeVar_ = 0.5f;
        startSize_ = 40;
        startSizeVar_ = 10;
        startColor_ = {0.95f, 0.45f, 0.15f, 1};
        startColorVar_ = {0.05f, 0.1f, 0, 0};
        endColor_ = {0.3f, 0.05f, 0, 0};
        additive_ = true;
        break;
    case Kind::Smoke:
        angle_ = 90;
        angleVar_ = 6;
        speed_ = 25;
        speedVar_ = 10;
        posVar_ = {20, 0};
        life_ = 4;
        lifeVar_ = 1;
        startSize_ = 50;
        startSizeVar_ = 10;
        startColor_ = {0.55f, 0.55f, 0.55f, 0.8f};
        startColorVar_ = {0.05f, 0.05f, 0.05f, 0.1f};
        endColor_ = {0.2f, 0.2f, 0.2f, 0};
        break;
    case Kind::Meteor:
        // 90 ± 360 degrees covers all directions. The slow start speed of 10 to 20 is soon
        // outweighed by gravity, which bends the particles towards negative x and positive y.
        angle_ = 90;
        angleVar_ = 360;
        speed_ = 15;
        speedVar_ = 5;
        gravity_ = {-200, 200};
        life_ = 2;
        lifeVar_ = 1;
        startSize_ = 50;
        startSizeVar_ = 10;
        startColor_ = {0.25f, 0.45f, 0.9f, 1};
        startColorVar_ = {0, 0, 0.2f, 0.1f};
        endColor_ = {0, 0, 0, 0};
        additive_ = true;
        break;
    }
    // Emits as many particles per average life as the limit holds: 250 fire particles over 2.5 s
    // give 100 per second. Later changes to life or total leave this rate as it is.
    rate_ = total_ / life_;
    particles_.reserve(static_cast<size_t>(total_));
}

void ParticleSystem::setTotalParticles(int n) {
    total_ = std::max(1, n);
    // New particles are appended, so shrinking drops the youngest ones.
    if (static_cast<int>(particles_.size()) > total_)
        particles_.resize(static_cast<size_t>(total_));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

float ParticleSystem::rnd() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_);
}

Affine ParticleSystem::toParticleSpace() const {
    Affine t = nodeToParentTransform();
    // Stops before space_, leaving that node's own transform out; without a match the walk reaches
    // the root and gives world space. An unrotated, unscaled emitter at (10, 0) in a plane at
    // (100, 50) on the chosen layer maps its origin to (110, 50), however the layer is panned.
    for (const Node* n = getParent(); n != nullptr && n != space_; n = n->getParent())
        t = n->nodeToParentTransform() * t;
    return t;
}

void ParticleSystem::emit() {
    Particle p;
    p.start = toParticleSpace().apply({0, 0});
    p.pos = {posVar_.x * rnd(), posVar_.y * rnd()};
    // A life of 0 is allowed: update erases such a particle before it is drawn.
    p.life = std::max(0.0f, life_ + lifeVar_ * rnd());
    float a = (angle_ + angleVar_ * rnd()) * kDegToRad;
    float s = speed_ + speedVar_ * rnd();
    p.dir = {std::cos(a) * s, std::sin(a) * s};
    p.radial = radial_ + radialVar_ * rnd();
    p.tangential = tangential_ + tangentialVar_ * rnd();
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * rnd());
    float endSize =
        endSize_ == kEndSizeEqualToStart ? p.size : std::max(0.0f, endSize_ + endSizeVar_ * rnd());
    // Turns start-to-end differences into rates per second, with 0 guarding the division. Size 40
    // to 10 over 2.5 s gives -12 per second.
    float inv = p.life > 0 ? 1 / p.life : 0;
    p.sizeDelta = (endSize - p.size) * inv;
    p.spin = startSpin_ + startSpinVar_ * rnd();
    p.spinDelta = (endSpin_ + endSpinVar_ * rnd() - p.spin) * inv;
    auto pick = [&](const Color4F& c, const Color4F& v) {
        return Color4F{
            std::clamp(c.r + v.r * rnd(), 0.0f, 1.0f), std::clamp(c.g + v.g * rnd(), 0.0f, 1.0f),
            std::clamp(c.b + v.b * rnd(), 0.0f, 1.0f), std::clamp(c.a + v.a * rnd(), 0.0f, 1.0f)};
    };
    p.color = pick(startColor_, startColorVar_);
    Color4F end = pick(endColor_, endColorVar_);
    p.colorDelta = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                    (end.a - p.color.a) * inv};
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && rate_ > 0) {
        float interval = 1 / rate_;
        emitCounter_ += dt;
        // Time left over carries to the next frame: at 100 per second a dt of 0.035 emits three
        // and keeps about 0.005.
        while (emitCounter_ > interval && static_cast<int>(particles_.size()) < total_) {
            emit();
            emitCounter_ -= interval;
        }
        // While full, at most one interval is kept; otherwise the backlog would burst out as soon
        // as particles died.
        if (static_cast<int>(particles_.size()) >= total_)
            emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ > duration_)
            active_ = false;
    }
    for (Particle& p : particles_) {
        p.life -= dt;
        // Dead particles are only skipped here and erased after the loop, since erasing inside it
        // would invalidate the iteration.
        if (p.life <= 0)
            continue;
        float len = p.pos.length();
        // A particle still exactly at its start has no direction, so it gets neither radial nor
        // tangential acceleration.
        Vec2 radial = len > 0 ? p.pos * (1 / len) : Vec2();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = gravity_ + radial * p.radial + tangential * p.tangential;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.spin += p.spinDelta * dt;
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });
    // Kept last because removal may destroy this node. An endless effect that was stopped stays in
    // the tree, as its duration is negative.
    if (!active_ && particles_.empty() && autoRemove_ && duration_ >= 0 && getParent())
        removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world, Color4B displayed) {
    if (particles_.empty())
        return;
    TextureId texture = particleTexture();
    Affine fromParticleSpace = toParticleSpace().inverse();
    for (const Particle& p : particles_) {
        // Where its start lies in the emitter's space now, plus the way it has travelled.
        Vec2 local = fromParticleSpace.apply(p.start) + p.pos;
        float half = p.size / 2;
        // Keeps the emitter's world scale and rotation and replaces only the translation with the
        // particle's place.
        Affine at = world;
        at.tx = world.a * local.x + world.c * local.y + world.tx;
        at.ty = world.b * local.x + world.d * local.y + world.ty;
        if (p.spin != 0) {
            // Negated so that positive spin turns clockwise with y up. Multiplying on the right
            // turns the dot about its own centre, not about the emitter.
            float r = -p.spin * kDegToRad, cs = std::cos(r), sn = std::sin(r);
            Affine rot{cs, sn, -sn, cs, 0, 0};
            at = at * rot;
        }
        Color4B c{
            channel(p.color.r * displayed.r / 255.0f), channel(p.color.g * displayed.g / 255.0f),
            channel(p.color.b * displayed.b / 255.0f), channel(p.color.a * displayed.a / 255.0f)};
        renderer.drawTexture(texture, 0, 0, kDotSize, kDotSize, at,
                             Rect(-half, -half, p.size, p.size), c,
                             additive_ ? BlendMode::Additive : BlendMode::Alpha);
    }
}

} // namespace eng
