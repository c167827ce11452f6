// Births: the new particles' lives, places, colours, sizes, rotations and
// motion, list by list. Every variance draws from the 16-bit generator,
// seeded once per call from rand(), in the order below.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/RandomHelper.h"
#include "orvelCore/component/editorData/ParticleCustomCreateZoneData.h"
#include "orvelCore/component/editorData/ParticleDynamicTextrueData.h"
#include "orvelCore/effects/ParticleBirthRandom.h"
#include "orvelCore/effects/ParticleSystemExtend.h"

namespace {

// The time lines give angles in degrees, while std::cos and std::sin and the stored angles use
// radians.
constexpr float kDegreesToRadians = 0.01745329252f;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Zero counts as positive, so a draw of exactly 0 still lands on an edge instead of in the middle.
float signOf(float v) { return v < 0.f ? -1.f : 1.f; }
// A change over a life; none for a particle born without life.
float perLife(float change, float life) { return life > 0.f ? change / life : 0.f; }

}  // namespace

// The new particles take the slots from start up to, but not including, end, right after the live
// ones. Life comes first because the later steps divide their changes by timeToLive. The steps
// share one random sequence, so moving a step, or adding or dropping a draw, changes the results
// of those after it.
void ParticleSystemExtend::addParticles(int count) {
    if (_paused) return;
    // Room is measured against the allocated arrays, not the particle total: with 100 allocated
    // and 95 live, a request for 10 gives 5. With no room the call returns before touching
    // std::rand().
    count = std::min(count, _allocatedParticles - _particleCount);
    if (count <= 0) return;
    const int start = _particleCount;
    const int end = start + count;
    _particleCount = end;
    ParticleBirthRandom random(static_cast<uint16_t>(std::rand() & 0xFFFF));
    ParticleDataExtend& d = _particleData;

    // 1. Life, and the animated texture's start frame.
    _angle = emitterLine(TL_ANGLE);
    // The angle is read here together with the life but used in steps 7 and 8, so both motion
    // modes rely on this step having run.
    _angleVar = emitterLine(TL_ANGLE_VAR);
    _life = emitterLine(TL_LIFE);
    _lifeVar = emitterLine(TL_LIFE_VAR);
    for (int i = start; i < end; ++i) {
        // A variance larger than the life could give a negative value, so it is floored at 0. A
        // particle born with life 0 gets changes of 0 from perLife instead of a division by zero.
        const float ttl = std::max(0.f, random.vary(_life, _lifeVar));
        // Time to live and life at birth start equal, which makes the age, their difference, 0 at
        // birth.
        d.timeToLive[i] = d.previousTimeToLive[i] = d.lifeAtBirth[i] = ttl;
    }
    if (_dynamicTexture && !_dynamicTexture->frames.empty()) {
        const auto& frames = _dynamicTexture->frames;
        const int last = static_cast<int>(frames.size()) - 1;
        for (int i = start; i < end; ++i) {
            // The start frame comes from the engine's own generator, so switching random start
            // frames on or off leaves the seeded sequence below unchanged.
            const int frame = _dynamicTexture->randomStartFrame ? engine::RandomHelper::random_int(0, last) : 0;
            d.animFrame[i] = frame;
            d.animFramesLeft[i] = frames[static_cast<size_t>(frame)].duration;
        }
    }

    // 2. The create zone, centred on the source position.
    {
        const float hw = emitterLine(TL_ZONE_WIDTH) / 2.f;
        const float hh = emitterLine(TL_ZONE_HEIGHT) / 2.f;
        // The share of the outline given to the top and bottom sides, so longer sides get more
        // births. Width 300 and height 100 give 150 / (150 + 50) = 0.75, and a draw with |a| up to
        // 0.75 picks top or bottom. A zone without extent uses 1 to avoid 0 / 0.
        const float ratio = hw + hh != 0.f ? hw / (hw + hh) : 1.f;
        const float sx = _sourcePosition.x, sy = _sourcePosition.y;
        const int kind = _extendData->createZoneKind;
        const bool edge = _extendData->zoneEdgeOnly;
        if (kind == 2 && _customZone && !_customZone->points.empty()) {
            const auto& points = _customZone->points;
            const int n = static_cast<int>(points.size());
            for (int i = start; i < end; ++i) {
                // Maps a draw from -1..1 onto the point indices. With 4 points, a draw of 0 gives
                // index 2; a draw of 1 would give 4, which std::min brings back to 3.
                const int pick = std::min(n - 1, static_cast<int>((random.next() + 1.f) * 0.5f * static_cast<float>(n)));
                // A point packs x in the upper 16 bits and y in the lower 16: 0x000A0014 is x 10,
                // y 20.
                const uint32_t point = points[static_cast<size_t>(pick)];
                const float px = static_cast<float>(point >> 16), py = static_cast<float>(point & 0xFFFFu);
                // For a custom zone the half extents are the scatter around the picked point, not
                // the size of the zone.
                d.posx[i] = sx + random.vary(px - _customZone->originX, hw);
                // The offset is negated because the points' y grows downward: a point at y 30 with
                // the origin at 10 lies 20 below the source position.
                d.posy[i] = sy + random.vary(-(py - _customZone->originY), hh);
            }
        } else if (kind == 1) {
            for (int i = start; i < end; ++i) {
                // All three numbers are drawn before the branch, so both branches use up the same
                // amount of the sequence.
                const float a = random.next(), b = random.next(), c = random.next();
                float x, y;
                // One coordinate is drawn evenly and the other solved from the ellipse equation.
                // With hw 50, hh 30 and b 0.6, x is 30 and y is plus or minus 30 * sqrt(1 - 0.36)
                // = 24. The floor at 0 keeps a rounding error from putting a negative number into
                // the square root.
                if (std::fabs(a) <= ratio) {
                    x = b * hw;
                    y = hw != 0.f ? signOf(c) * hh * std::sqrt(std::max(0.f, 1.f - x * x / (hw * hw))) : c * hh;
                } else {
                    y = b * hh;
                    x = hh != 0.f ? signOf(c) * hw * std::sqrt(std::max(0.f, 1.f - y * y / (hh * hh))) : c * hw;
                }
                if (!edge) {
                    // Pulls the outline point toward the centre; a negative draw mirrors it to the
                    // opposite side. The scaling is linear, so births are denser near the centre
                    // than near the rim.
                    const float inside = random.next();
                    x *= inside;
                    y *= inside;
                }
                d.posx[i] = sx + x;
                d.posy[i] = sy + y;
            }
        } else if (kind == 0 && edge) {
            for (int i = start; i < end; ++i) {
                const float a = random.next(), b = random.next(), c = random.next();
                // On the top and bottom sides b runs along the width and the sign of c picks the
                // side; on the left and right sides the two swap roles.
                if (std::fabs(a) <= ratio) {
                    d.posx[i] = sx + b * hw;
                    d.posy[i] = sy + signOf(c) * hh;
                } else {
                    d.posx[i] = sx + signOf(b) * hw;
                    d.posy[i] = sy + c * hh;
                }
            }
        } else if (kind == 0) {
            // The x values of the whole batch are drawn before the first y, so merging the two
            // loops would give the particles different places.
            for (int i = start; i < end; ++i) d.posx[i] = sx + hw * random.next();
            for (int i = start; i < end; ++i) d.posy[i] = sy + hh * random.next();
        } else {
            // A custom zone the data lack or without points, or a kind of its
            // own: at the source position.
            for (int i = start; i < end; ++i) {
                d.posx[i] = sx;
                d.posy[i] = sy;
            }
        }
        for (int i = start; i < end; ++i) {
            // A reused slot still holds an earlier particle's values, so the previous position has
            // to start at the birth place.
            d.previousX[i] = d.posx[i];
            d.previousY[i] = d.posy[i];
        }
    }

    // 3. Colours.
    if (hasLine(TL_START_COLOR_R)) {
        // Brings 0-255 to 0..1: 51 becomes 0.2.
        auto line = [&](int type) { return emitterLine(type) / 255.f; };
        _startColor = {line(TL_START_COLOR_R), line(TL_START_COLOR_G), line(TL_START_COLOR_B), line(TL_START_COLOR_A)};
        _startColorVar = {line(TL_START_COLOR_VAR_R), line(TL_START_COLOR_VAR_G), line(TL_START_COLOR_VAR_B),
                          line(TL_START_COLOR_VAR_A)};
        _endColor = {line(TL_END_COLOR_R), line(TL_END_COLOR_G), line(TL_END_COLOR_B), line(TL_END_COLOR_A)};
        _endColorVar = {line(TL_END_COLOR_VAR_R), line(TL_END_COLOR_VAR_G), line(TL_END_COLOR_VAR_B),
                        line(TL_END_COLOR_VAR_A)};
    } else {
        // The red start line alone decides: without it the other colour lines are ignored and
        // particles are born opaque white with no change.
        _startColor = _endColor = {1.f, 1.f, 1.f, 1.f};
        _startColorVar = _endColorVar = {0.f, 0.f, 0.f, 0.f};
    }
    {
        float* colour[4] = {d.colorR, d.colorG, d.colorB, d.colorA};
        float* change[4] = {d.deltaColorR, d.deltaColorG, d.deltaColorB, d.deltaColorA};
        const float starts[4] = {_startColor.r, _startColor.g, _startColor.b, _startColor.a};
        const float startVars[4] = {_startColorVar.r, _startColorVar.g, _startColorVar.b, _startColorVar.a};
        const float ends[4] = {_endColor.r, _endColor.g, _endColor.b, _endColor.a};
        const float endVars[4] = {_endColorVar.r, _endColorVar.g, _endColorVar.b, _endColorVar.a};
        const bool shared = _extendData->batchSharesStartColor;
        for (int c = 0; c < 4; ++c) {
            float* v = colour[c];
            // The first particle of the batch draws its own value. With a shared start colour the
            // others copy it and draw nothing.
            v[start] = clamp01(random.vary(starts[c], startVars[c]));
            for (int i = start + 1; i < end; ++i) v[i] = shared ? v[start] : clamp01(random.vary(starts[c], startVars[c]));
        }
        // Which channels change toward the end colour, by colour mode: 0 all,
        // 1 none, 2 alpha only, 3 red, green and blue.
        const int mode = _extendData->colorMode;
        const bool changes[4] = {mode == 0 || mode == 3, mode == 0 || mode == 3, mode == 0 || mode == 3,
                                 mode == 0 || mode == 2};
        for (int c = 0; c < 4; ++c) {
            float* delta = change[c];
            if (!changes[c]) {
                // Zero has to be written, since the slot may hold an earlier particle's change. No
                // end value is drawn for such a channel.
                for (int i = start; i < end; ++i) delta[i] = 0.f;
                continue;
            }
            const float* v = colour[c];
            for (int i = start; i < end; ++i) {
                // The end value is clamped before the difference is taken, so the change aims at a
                // valid colour: from 1 to 0 over a life of 2 seconds is -0.5 a second.
                const float endValue = clamp01(random.vary(ends[c], endVars[c]));
                delta[i] = perLife(endValue - v[i], d.timeToLive[i]);
            }
        }
        // The parent's colour replaces the drawn one afterwards, so the draws above are used up
        // either way. Entries 0-3 are the colour, 4-7 the changes a second.
        if (_takeColor)
            for (int c = 0; c < 4; ++c)
                for (int i = start; i < end; ++i) {
                    colour[c][i] = _parentColor[c];
                    change[c][i] = _parentColor[4 + c];
                }
    }

    // 4. Size.
    const bool sharedSize = _extendData->batchSharesSize;
    const bool constantSize = _extendData->constantSize;
    if (_separateSize) {
        const float w = emitterLine(TL_START_WIDTH), wVar = emitterLine(TL_START_WIDTH_VAR);
        const float h = emitterLine(TL_START_HEIGHT), hVar = emitterLine(TL_START_HEIGHT_VAR);
        for (int i = start; i < end; ++i) {
            // Sharing covers the start size; the end sizes below are still drawn per particle.
            if (sharedSize && i > start) {
                d.width[i] = d.width[start];
                d.height[i] = d.height[start];
            } else {
                d.width[i] = std::max(0.f, random.vary(w, wVar));
                d.height[i] = std::max(0.f, random.vary(h, hVar));
            }
        }
        if (constantSize) {
            for (int i = start; i < end; ++i) d.deltaWidth[i] = d.deltaHeight[i] = 0.f;
        } else {
            const float ew = emitterLine(TL_END_WIDTH), ewVar = emitterLine(TL_END_WIDTH_VAR);
            const float eh = emitterLine(TL_END_HEIGHT), ehVar = emitterLine(TL_END_HEIGHT_VAR);
            for (int i = start; i < end; ++i) {
                // Measured from the particle's own start width: 20 growing to 50 over 3 seconds is
                // 10 a second.
                d.deltaWidth[i] = perLife(std::max(0.f, random.vary(ew, ewVar)) - d.width[i], d.timeToLive[i]);
                d.deltaHeight[i] = perLife(std::max(0.f, random.vary(eh, ehVar)) - d.height[i], d.timeToLive[i]);
            }
        }
    } else {
        _startSize = emitterLine(TL_START_SIZE);
        _startSizeVar = emitterLine(TL_START_SIZE_VAR);
        _endSize = emitterLine(TL_END_SIZE);
        _endSizeVar = emitterLine(TL_END_SIZE_VAR);
        for (int i = start; i < end; ++i)
            d.size[i] = sharedSize && i > start ? d.size[start] : std::max(0.f, random.vary(_startSize, _startSizeVar));
        // The -1 is tested on the time line's value, before any variance, and must match exactly.
        // Separate width and height have no such marker; there constantSize is what holds the
        // size.
        if (_endSize == -1.f || constantSize) {
            for (int i = start; i < end; ++i) d.deltaSize[i] = 0.f;
        } else {
            for (int i = start; i < end; ++i)
                d.deltaSize[i] = perLife(std::max(0.f, random.vary(_endSize, _endSizeVar)) - d.size[i], d.timeToLive[i]);
        }
    }

    // 5. Rotation (spin).
    {
        const float base = emitterLine(TL_START_ROTATION), baseVar = emitterLine(TL_START_ROTATION_VAR);
        _startSpin = emitterLine(TL_START_SPIN);
        _startSpinVar = emitterLine(TL_START_SPIN_VAR);
        _endSpin = emitterLine(TL_END_SPIN);
        _endSpinVar = emitterLine(TL_END_SPIN_VAR);
        for (int i = start; i < end; ++i) {
            // The base is drawn once and used for both start and end, so its variance turns the
            // particle without changing its spin rate. Base 90, start spin 0, end spin 180 and
            // life 2 give rotation 90 and 90 degrees a second.
            const float b = random.vary(base, baseVar);
            d.rotation[i] = b + random.vary(_startSpin, _startSpinVar);
            const float endRotation = b + random.vary(_endSpin, _endSpinVar);
            d.deltaRotation[i] = perLife(endRotation - d.rotation[i], d.timeToLive[i]);
        }
    }

    // 6. Where the emitter was at birth, by position type.
    {
        // Grouped emitters keep this zero vector; free ones record the world position of their
        // origin, relative ones their position in the parent.
        engine::Vec2 at;
        if (_positionType == PositionType::FREE)
            at = convertToWorldSpace(engine::Vec2::ZERO);
        else if (_positionType == PositionType::RELATIVE)
            at = _position;
        for (int i = start; i < end; ++i) {
            d.startPosX[i] = at.x;
            d.startPosY[i] = at.y;
        }
    }

    if (_emitterMode == Mode::RADIUS) {
        // 7. Radius mode.
        _startRadius = emitterLine(TL_START_RADIUS);
        _startRadiusVar = emitterLine(TL_START_RADIUS_VAR);
        _endRadius = emitterLine(TL_END_RADIUS);
        _endRadiusVar = emitterLine(TL_END_RADIUS_VAR);
        _rotatePerSecond = emitterLine(TL_ROTATE_PER_SECOND);
        _rotatePerSecondVar = emitterLine(TL_ROTATE_PER_SECOND_VAR);
        const bool radiusStays = _endRadius == -1.f;
        for (int i = start; i < end; ++i) {
            d.radius[i] = random.vary(_startRadius, _startRadiusVar);
            d.angle[i] = random.vary(_angle, _angleVar) * kDegreesToRadians;
            // Despite its name the array holds radians a second.
            d.degreesPerSecond[i] = random.vary(_rotatePerSecond, _rotatePerSecondVar) * kDegreesToRadians;
            d.deltaRadius[i] =
                radiusStays ? 0.f : perLife(random.vary(_endRadius, _endRadiusVar) - d.radius[i], d.timeToLive[i]);
        }
    } else {
        birthGravityMotion(start, end, random);
    }
    // Comes last so that the sub-emitters resume when their particles' places, colours and motion
    // are already set.
    resumeSubEmitters(start, end);
}

// Needs a non-empty range, since the fan divides by the count, and the angle that addParticles
// cached in step 1. It continues the caller's random sequence.
void ParticleSystemExtend::birthGravityMotion(int start, int end, ParticleBirthRandom& random) {
    ParticleDataExtend& d = _particleData;
    const int count = end - start;
    // 8. Gravity mode.
    _speed = emitterLine(TL_SPEED);
    _speedVar = emitterLine(TL_SPEED_VAR);
    _radialAccel = emitterLine(TL_RADIAL_ACCEL);
    _radialAccelVar = emitterLine(TL_RADIAL_ACCEL_VAR);
    _tangentialAccel = emitterLine(TL_TANGENTIAL_ACCEL);
    _tangentialAccelVar = emitterLine(TL_TANGENTIAL_ACCEL_VAR);
    for (int i = start; i < end; ++i) {
        d.radialAccel[i] = random.vary(_radialAccel, _radialAccelVar);
        d.tangentialAccel[i] = random.vary(_tangentialAccel, _tangentialAccelVar);
    }
    if (_extendData->spreadDirectionsEvenly) {
        // The fan draws from a copy of the state: the main state goes on as
        // if the fan drew nothing.
        ParticleBirthRandom fan = random;
        // One draw for the whole batch, so the angle variance turns the fan as a unit.
        const float base = fan.vary(_angle, _angleVar);
        const float range = emitterLine(TL_SPREAD_RANGE);
        const float jitter = emitterLine(TL_SPREAD_JITTER);
        // Range 90 with 4 particles gives steps of 45: base - 90, - 45, 0 and + 45. The far end is
        // left out, so a range of 180 makes a full circle without two particles on the same
        // direction.
        const float stepAngle = range > 0.f ? 2.f * range / static_cast<float>(count) : 0.f;
        for (int i = start; i < end; ++i) {
            const float degrees = (range > 0.f ? base - range + stepAngle * static_cast<float>(i - start) : base);
            const float a = fan.vary(degrees, jitter) * kDegreesToRadians;
            const float speed = fan.vary(_speed, _speedVar);
            d.dirX[i] = std::cos(a) * speed;
            d.dirY[i] = std::sin(a) * speed;
            handMotionToSubEmitters(i, a, speed);
        }
    } else {
        for (int i = start; i < end; ++i) {
            // The parent's angle is already in radians. A value taken from the parent skips its
            // draw, which shifts the sequence for the particles that follow.
            const float a = _takeAngle ? _parentAngle : random.vary(_angle, _angleVar) * kDegreesToRadians;
            const float speed = _takeSpeed ? _parentSpeed : random.vary(_speed, _speedVar);
            d.dirX[i] = std::cos(a) * speed;
            d.dirY[i] = std::sin(a) * speed;
            handMotionToSubEmitters(i, a, speed);
        }
    }
    // Replaces the rotation from step 5 with the flight direction, negated to turn a
    // counter-clockwise angle into a clockwise one: straight up (0, 1) gives about -90. It has to
    // follow the loops that set the directions.
    if (_gravityRotationIsDir)
        for (int i = start; i < end; ++i) d.rotation[i] = std::atan2(d.dirY[i], d.dirX[i]) * -57.29578f;
}
