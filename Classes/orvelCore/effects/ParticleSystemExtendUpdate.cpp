// The emitter's frame update: emission, emitter-life events and loops,
// ageing with particle-life events, deaths, the finish, movement, colour,
// size and rotation, then the drawing.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/render/TextureAtlas.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleSystemExtend.h"

using engine::Vec2;

namespace {

kx::ExtendParticleDataManager* particleData() { return kx::SingletonT<kx::ExtendParticleDataManager>::getInstance(); }

// The integer part of a particle count read from a time line; a count that
// is not finite, or below 0, is 0.
int countOf(float m) {
    if (!std::isfinite(m) || !(m > 0.f)) return 0;
    // INT_MAX as a float rounds up to 2147483648, so any value below it fits an int; casting a
    // larger float would be undefined.
    if (m >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(m);
}

// Keeps the emitter alive while its own update runs: a callback or the
// finish may take it out of the scene, and with it the last other reference.
// The hold ends when the update returns (the last one goes to the frame's
// autorelease pool).
class HoldDuringUpdate {
public:
    explicit HoldDuringUpdate(engine::Ref* ref) : _ref(ref) { _ref->retain(); }
    ~HoldDuringUpdate() {
        // When this hold is the last reference, release would delete the emitter at once, while
        // the code that called update may still be using it. The pool delays that.
        if (_ref->getReferenceCount() == 1)
            _ref->autorelease();
        else
            _ref->release();
    }
    // A copy would release the same reference a second time.
    HoldDuringUpdate(const HoldDuringUpdate&) = delete;
    HoldDuringUpdate& operator=(const HoldDuringUpdate&) = delete;

private:
    engine::Ref* _ref;
};

// Fires the events of a list (ascending percent) that fall in (p0, p1]; an
// event at 0 % also fires when p0 is 0 and p1 is above it, so the first
// update of a life or of a particle fires it once. An update of no time fires
// nothing.
template <class Fire>
void fireEventsBetween(const std::vector<kx::EventData>& events, float p0, float p1, Fire&& fire) {
    // The search starts at the first event at or above p0, and the test below then drops one
    // exactly at p0, since the previous range ended there and fired it. With events at 0, 50 and
    // 100, the range 0 to 50 fires the first two and 50 to 100 fires the last one alone.
    auto it = std::lower_bound(events.begin(), events.end(), p0,
                               [](const kx::EventData& e, float p) { return e.percent < p; });
    for (; it != events.end() && it->percent <= p1; ++it)
        if (it->percent > p0 || (p0 == 0.f && p1 > 0.f)) fire(*it);
}

}  // namespace

// The order of the steps matters: particle events run before deaths so that events up to 100 %
// still fire for a dying particle, deaths run before the finish test so that it sees the final
// count, and the age percents are computed after deaths because removal moves particles between
// slots. While allPause_ is set, nothing advances unless pauseStepTime_ is at least 1.
void ParticleSystemExtend::update(float dt) {
    if (allPause_ && pauseStepTime_ < 1) return;
    if (!_extendData) return;
    HoldDuringUpdate hold(this);
    const float step = dt * globleTimeScale_;

    kx::ExtendParticleDataManager* manager = particleData();
    if (manager->isEditorPreview() && manager->getEditorEmitterPath() == _namePath)
        createAndUpdateCreateZoneShow(manager->getEditorZoneIndex());

    // Emission.
    if (_isActive) {
        const int maxCount = countOf(emitterLine(TL_MAX_COUNT) * __totalParticleCountFactor);
        const int capacity = _allocatedParticles;
        if (_continuousEmission) {
            // A _life of 2 and a limit of 100 give an interval of 0.02. A step of 0.05 from a
            // counter of 0 makes 2.5 particles due: two are added and 0.01 stays in the counter
            // for the next update.
            const int limit = std::min(capacity, maxCount);
            if (limit > 0) {
                // rate = limit / life; a life of 0 makes the interval 0 (fill at once).
                const float interval = _life != 0.f ? _life / static_cast<float>(limit) : 0.f;
                // The counter stands still while the emitter is full, so waiting time does not
                // build up into a sudden burst once slots become free.
                if (_particleCount < capacity) {
                    _emitCounter += step;
                    if (_emitCounter < 0.f) _emitCounter = 0.f;
                }
                const int room = capacity - _particleCount;
                int k = 0;
                if (interval > 0.f) {
                    const float due = _emitCounter / interval;
                    // Comparing with room before the cast keeps a very large quotient from
                    // overflowing the int.
                    k = due >= static_cast<float>(room) ? room : (due > 0.f ? static_cast<int>(due) : 0);
                } else if (interval == 0.f && _emitCounter > 0.f) {
                    k = room;
                }
                if (_particleCount < capacity && k < 1) {
                    // The very first update of a life always gives one.
                    if (_elapsed <= 0.f) {
                        addParticles(1);
                        // The forced particle is charged to the counter like the others. That can
                        // take the counter below 0, and the clamp above brings it back to 0 in a
                        // later update.
                        k = 1;
                    }
                } else if (k > 0) {
                    addParticles(k);
                }
                _emitCounter -= interval * static_cast<float>(k);
            }
        } else {
            // Burst mode fills the free slots at once, with at most maxCount particles per burst.
            const int k = std::min({capacity - _particleCount, capacity, maxCount});
            if (hasLine(TL_BURST_INTERVAL)) {
                // With an interval of 1, a step of 0.4 and a timer of 0, three updates bring the
                // timer to 1.2 and the fourth emits and resets it. While there is no free slot the
                // timer keeps running, so an overdue burst comes as soon as one is free.
                if (k > 0 && emitterLine(TL_BURST_INTERVAL) <= _burstTimer) {
                    addParticles(k);
                    _burstTimer = 0.f;
                } else {
                    _burstTimer += step;
                }
            } else {
                if (k > 0) addParticles(k);
                _burstTimer += step;
            }
        }

        // The lower bound matters when the step is negative.
        _elapsed = std::max(0.f, _elapsed + step);
        // Events are fired before the loop test below resets _elapsed, or those near the end would
        // be lost. With a _duration of 2, going from 1.9 to 2.05 covers 95 to 102.5 % and fires an
        // event at 100.
        if (!_paused && _duration > 0.f)
            fireEmitterLifeEvents(_previousElapsed * 100.f / _duration, _elapsed * 100.f / _duration);

        if (_loopForever) {
            // The time beyond _duration is dropped, not carried into the next loop.
            if (_elapsed > _duration) {
                _elapsed = 0.f;
                _emitCounter = 0.f;
                _burstTimer = 0.f;
            }
        } else if (_elapsed > _duration && !_paused) {
            _elapsed = 0.f;
            ++_loopsDone;
            _burstTimer = 0.f;
            if (_loopsDone >= _loopCount) pauseEmissions();
        }
        // After a loop both values are 0, so the next update starts a fresh range and fires the
        // events at 0 % again.
        _previousElapsed = _elapsed;
    }

    // Ageing.
    {
        float* ttl = _particleData.timeToLive;
        for (int i = 0; i < _particleCount; ++i) ttl[i] -= step;
    }
    // At this point previousTimeToLive still holds the value from before this step. Copying it
    // earlier would make each range empty, and no event would fire.
    if (!_extendData->particleEvents.empty()) fireParticleLifeEvents();
    {
        // The pointers are fetched again because a callback above may have restarted the emitter.
        const float* ttl = _particleData.timeToLive;
        float* previous = _particleData.previousTimeToLive;
        for (int i = 0; i < _particleCount; ++i) previous[i] = ttl[i];
    }

    removeDeadParticles();
    // Once finished, the emitter may already be out of the scene, so the update stops here without
    // moving or drawing.
    if (finishIfDone()) return;
    computeAgePercents();
    // Marks the percents as valid for the rest of this update, so updateParticleQuads does not
    // compute them a second time.
    _agePercentsFresh = true;

    if (_emitterMode == Mode::RADIUS)
        moveRadiusMode(step);
    else
        moveGravityMode(step);

    // Nothing below adds or removes particles, so one reading of the count serves all the loops.
    const int count = _particleCount;
    ParticleDataExtend& d = _particleData;

    // Colour.
    for (int i = 0; i < count; ++i) d.colorR[i] += d.deltaColorR[i] * step;
    for (int i = 0; i < count; ++i) d.colorG[i] += d.deltaColorG[i] * step;
    for (int i = 0; i < count; ++i) d.colorB[i] += d.deltaColorB[i] * step;
    for (int i = 0; i < count; ++i) d.colorA[i] += d.deltaColorA[i] * step;
    // The time line replaces the alpha reached by the per-second change. It counts in 0..255, so
    // 51 gives 0.2; a negative value leaves the alpha of the loop above.
    if (hasLine(TL_ALPHA_OVER_LIFE)) {
        kx::ExtendParticleData::TimeLineChecker& line = _checkers[TL_ALPHA_OVER_LIFE];
        for (int i = 0; i < count; ++i) {
            const float v = particleLine(line, i);
            if (v >= 0.f) d.colorA[i] = v / 255.f;
        }
    }

    // Size.
    if (_separateSize) {
        // The floor of 0 keeps a shrinking particle from getting a negative extent, which would
        // turn its quad inside out.
        for (int i = 0; i < count; ++i) d.width[i] = std::max(0.f, d.width[i] + d.deltaWidth[i] * step);
        for (int i = 0; i < count; ++i) d.height[i] = std::max(0.f, d.height[i] + d.deltaHeight[i] * step);
    } else {
        for (int i = 0; i < count; ++i) d.size[i] = std::max(0.f, d.size[i] + d.deltaSize[i] * step);
    }

    // Rotation.
    for (int i = 0; i < count; ++i) d.rotation[i] += d.deltaRotation[i] * step;

    updateParticleQuads();
    // The next change to the particles makes the percents stale, so a later call of
    // updateParticleQuads has to compute them itself.
    _agePercentsFresh = false;
    _transformSystemDirty = false;
    // An invisible emitter goes on simulating but skips the copy for drawing; with a batch node
    // the quads are already in the atlas.
    if (_visible && !_batchNode) postStep();
}

// Turns the time left into the percent of life used: a life of 4 with 1 left gives 75. The buffer
// grows to _allocatedParticles in one go, so births within that capacity do not resize it again.
void ParticleSystemExtend::computeAgePercents() {
    const int count = _particleCount;
    if (_agePercents.size() < static_cast<size_t>(count)) _agePercents.resize(static_cast<size_t>(_allocatedParticles));
    const float* life = _particleData.lifeAtBirth;
    const float* ttl = _particleData.timeToLive;
    float* percent = _agePercents.data();
    // A life of 0 has no percent: particleLine reads such a particle the slow way.
    for (int i = 0; i < count; ++i) percent[i] = life[i] > 0.f ? (life[i] - ttl[i]) * 100.f / life[i] : 0.f;
}

// Events of the emitter itself are placed at its local origin.
void ParticleSystemExtend::fireEmitterLifeEvents(float p0, float p1) {
    // The record outlives the emitter; a callback cannot change its lists.
    fireEventsBetween(_extendData->emitterEvents, p0, p1,
                      [&](const kx::EventData& e) { fireEvent(e, 0.f, 0.f); });
}

void ParticleSystemExtend::fireParticleLifeEvents() {
    const std::vector<kx::EventData>& events = _extendData->particleEvents;
    // A callback may restart the emitter: the count and arrays are read again
    // for every particle.
    for (int i = 0; i < _particleCount; ++i) {
        const float life = _particleData.lifeAtBirth[i];
        // A particle born without life has no percents: it fires nothing.
        if (!(life > 0.f)) continue;
        // The percents rise as the time left falls. With a life of 2, going from 1.5 to 0.9 left
        // covers 25 to 55 %, so an event at 50 fires.
        const float p0 = (life - _particleData.previousTimeToLive[i]) * 100.f / life;
        const float p1 = (life - _particleData.timeToLive[i]) * 100.f / life;
        fireEventsBetween(events, p0, p1, [&](const kx::EventData& e) {
            // Checked again for each event, because an earlier callback for the same particle may
            // have lowered the count.
            if (i < _particleCount) fireEvent(e, _particleData.posx[i], _particleData.posy[i]);
        });
    }
}

// Reports an event with its point in the space of the target's parent, the space in which the
// target's own position is given. The point goes through world space because emitter and target
// may hang in different branches of the tree. Without a target, or with id 0, no point is
// computed. Without a callback for the id nothing happens.
void ParticleSystemExtend::fireEvent(const kx::EventData& event, float localX, float localY) {
    const int id = event.getCallbackId();
    kx::ExtendParticleDataManager::EventCallback callback = particleData()->getGlobleParticleEventCallBack(id);
    if (!callback) return;
    Vec2 at;
    engine::Node* target = getTargetNode();
    if (target && id != 0) {
        const Vec2 world = convertToWorldSpace(Vec2(localX, localY));
        engine::Node* space = target->getParent();
        at = space ? space->convertToNodeSpace(world) : world;
    }
    callback(id, event.text1, event.intParam, event.floatParam, event.text2, this, target, at.x, at.y);
}

// Keeps the living particles packed in the slots from 0 to _particleCount - 1 by moving the last
// one into each gap. With times left of -1, 2 and -1, slot 2 is cut off, the particle of slot 1
// moves to slot 0 and the count ends at 1. After a move i is not advanced, so the slot is tested
// again with its new content.
void ParticleSystemExtend::removeDeadParticles() {
    ParticleDataExtend& d = _particleData;
    int i = 0;
    while (i < _particleCount) {
        if (d.timeToLive[i] > 0.f) {
            ++i;
            continue;
        }
        createDeathEffect(i);

        // Dead particles at the end go first, down to slot 1.
        while (_particleCount >= 2 && d.timeToLive[_particleCount - 1] <= 0.f) {
            const int last = _particleCount - 1;
            pauseSubEmitters(last);
            // Slot i has already had its effect above; this keeps it from getting a second one
            // when it is itself the last.
            if (last != i) createDeathEffect(last);
            if (_batchNode) _batchNode->disableQuad(static_cast<size_t>(_atlasIndex + d.atlasIndex[last]));
            --_particleCount;
        }
        if (i < _particleCount) {
            const int last = _particleCount - 1;
            // Read before copyParticle overwrites it.
            const int currentIndex = d.atlasIndex[i];
            if (i != last) d.copyParticle(i, last);
            swapSubEmitters(i, last);
            if (_batchNode) {
                _batchNode->disableQuad(static_cast<size_t>(_atlasIndex + currentIndex));
                // The freed quad goes to the slot that has just become unused, so no two slots
                // share a quad. If slot 1 had quad 1 and slot 4 had quad 4, slot 1 now has 4 and
                // slot 4 has 1.
                d.atlasIndex[last] = currentIndex;
            }
            --_particleCount;
        }
    }
}

// Needs a limited number of loops, all of them done, _elapsed past _duration and no particle left.
// The finished callback runs first, then the removed callback, and after that the node leaves its
// parent, or is merely hidden in the editor preview. A true result tells update to stop.
bool ParticleSystemExtend::finishIfDone() {
    if (_loopForever || !(_elapsed > _duration) || _particleCount != 0 || _loopsDone < _loopCount) return false;
    // Done before the callbacks, so that one which schedules the update again is not undone.
    unscheduleUpdate();
    // Copies: a callback may set new ones.
    const std::function<void()> finished = _finishedCallback;
    if (finished) finished();
    if (_extendData->removeWhenFinished) {
        const std::function<void()> removed = _removedCallback;
        if (removed) removed();
        if (particleData()->isEditorPreview())
            setVisible(false);
        else
            removeFromParent();
    }
    return true;
}

// Moves particles on circles around the emitter's origin, with radius and angle as the state and
// the position derived from them.
void ParticleSystemExtend::moveRadiusMode(float dt) {
    ParticleDataExtend& d = _particleData;
    const int count = _particleCount;
    kx::ExtendParticleData::TimeLineChecker& move = _checkers[TL_MOVE_FACTOR];
    // The angle goes into cos and sin as it is, so both it and degreesPerSecond count in radians
    // here.
    for (int i = 0; i < count; ++i) d.angle[i] += d.degreesPerSecond[i] * dt;
    for (int i = 0; i < count; ++i) {
        // The move factor is a percent: at 50, a deltaRadius of 40 and a dt of 0.1 add 2.
        d.radius[i] += particleLine(move, i) / 100.f * dt * d.deltaRadius[i];
    }
    for (int i = 0; i < count; ++i) {
        // updateParticleQuads takes the heading from the difference between old and new position,
        // so the old one is kept first.
        d.previousX[i] = d.posx[i];
        d.previousY[i] = d.posy[i];
        const float angle = d.angle[i];
        const float c = std::cos(angle), s = std::sin(angle);  // one sincos
        d.posx[i] = -c * d.radius[i];
        d.posy[i] = -s * d.radius[i];
    }
    moveSubEmitters();
}

// Changes each velocity by gravity, by a pull along the line from the emitter's origin and by a
// push at right angles to it, then moves the particle by that velocity.
void ParticleSystemExtend::moveGravityMode(float dt) {
    ParticleDataExtend& d = _particleData;
    const int count = _particleCount;
    _gravity = Vec2(emitterLine(TL_GRAVITY_X), emitterLine(TL_GRAVITY_Y));
    const float radialFactor = emitterLine(TL_RADIAL_FACTOR) / 100.f;
    const float tangentialFactor = emitterLine(TL_TANGENTIAL_FACTOR) / 100.f;

    for (int i = 0; i < count; ++i) {
        float nx = 0.f, ny = 0.f;
        const float x = d.posx[i], y = d.posy[i];
        if (x != 0.f || y != 0.f) {
            const float length = std::sqrt(x * x + y * y);
            // At the origin, or too close to it for a finite reciprocal, there is no direction and
            // the radial and tangential parts are 0.
            if (length >= 2e-37f) {
                const float inverse = 1.f / length;
                nx = x * inverse;
                ny = y * inverse;
            }
        }
        const float s = radialFactor * d.radialAccel[i];
        const float t = tangentialFactor * d.tangentialAccel[i];
        // For a particle at (3, 4) the outward direction is (0.6, 0.8) and the tangential one is
        // (-0.8, 0.6), a quarter turn counterclockwise.
        d.dirX[i] += dt * (_gravity.x + nx * s - ny * t);
        d.dirY[i] += dt * (_gravity.y + ny * s + nx * t);
    }
    // The sign is turned because atan2 counts counterclockwise while the quads are rotated
    // clockwise.
    if (_gravityRotationIsDir)
        for (int i = 0; i < count; ++i) d.rotation[i] = std::atan2(d.dirY[i], d.dirX[i]) * -57.29578f;
    if (hasLine(TL_DIRECTION_TURN)) {
        kx::ExtendParticleData::TimeLineChecker& line = _checkers[TL_DIRECTION_TURN];
        for (int i = 0; i < count; ++i) {
            const float turn = particleLine(line, i);
            if (turn == 0.f || !std::isfinite(turn)) continue;
            const float speed = std::sqrt(d.dirX[i] * d.dirX[i] + d.dirY[i] * d.dirY[i]);
            // The heading is measured from +y, clockwise, with 3.14 for pi.
            float heading = std::atan2(d.dirX[i], d.dirY[i]) * 180.f / 3.14f;
            if (heading < 0.f) heading += 360.f;
            // Subtracting 90 moves the heading from +y to +x. A velocity to the right has a
            // heading of about 90, so a turn of 30 gives 30 degrees, and the minus sign on dirY
            // makes that a clockwise turn. The speed is unchanged.
            const float a = (turn + heading - 90.f) * 0.017453292f;
            d.dirX[i] = speed * std::cos(a);
            d.dirY[i] = -speed * std::sin(a);
        }
    }
    kx::ExtendParticleData::TimeLineChecker& move = _checkers[TL_MOVE_FACTOR];
    for (int i = 0; i < count; ++i) {
        d.previousX[i] = d.posx[i];
        d.previousY[i] = d.posy[i];
        // The factor scales this step's movement and not dirX and dirY, so it does not build up
        // from update to update.
        const float f = particleLine(move, i) / 100.f;
        d.posx[i] += f * dt * d.dirX[i];
        d.posy[i] += f * dt * d.dirY[i];
    }
    // Runs after the positions are final, so the sub-emitters do not lag one step behind.
    moveSubEmitters();
}
