#pragma once

#include <cstdint>

// The particles of one emitter: a capacity and 36 parallel arrays of 32-bit
// values, one slot per particle, all in one allocation. Each step of an
// emitter's update walks one array at a time.
struct ParticleDataExtend {
    // Position before the last move, position in the emitter's space, and the
    // emitter's position at birth (its meaning follows the position type).
    float* previousX = nullptr;
    float* previousY = nullptr;
    float* posx = nullptr;
    float* posy = nullptr;
    float* startPosX = nullptr;
    float* startPosY = nullptr;

    // Colour (0-1) and its change per second.
    float* colorR = nullptr;
    float* colorG = nullptr;
    float* colorB = nullptr;
    float* colorA = nullptr;
    float* deltaColorR = nullptr;
    float* deltaColorG = nullptr;
    float* deltaColorB = nullptr;
    float* deltaColorA = nullptr;

    // Separate-size mode.
    float* width = nullptr;
    float* height = nullptr;
    float* deltaWidth = nullptr;
    float* deltaHeight = nullptr;
    // Single-size mode.
    float* size = nullptr;
    float* deltaSize = nullptr;

    // Degrees and degrees per second.
    float* rotation = nullptr;
    float* deltaRotation = nullptr;

    float* timeToLive = nullptr;
    float* previousTimeToLive = nullptr;  // before the last update
    float* lifeAtBirth = nullptr;

    int32_t* atlasIndex = nullptr;      // quad of the particle in a batch atlas
    int32_t* animFrame = nullptr;       // position in the animated texture's frames
    int32_t* animFramesLeft = nullptr;  // drawn frames left on that frame

    // Gravity mode: velocity and accelerations.
    float* dirX = nullptr;
    float* dirY = nullptr;
    float* radialAccel = nullptr;
    float* tangentialAccel = nullptr;

    // Radius mode: radians, radians per second, radius and its change per second.
    float* angle = nullptr;
    float* degreesPerSecond = nullptr;
    float* radius = nullptr;
    float* deltaRadius = nullptr;

    int maxCount = 0;

    static constexpr int kArrayCount = 36;

    ParticleDataExtend() = default;
    ~ParticleDataExtend() { release(); }
    ParticleDataExtend(const ParticleDataExtend&) = delete;
    ParticleDataExtend& operator=(const ParticleDataExtend&) = delete;

    // Frees what was held, then allocates `count` cleared slots in every
    // array; false (and nothing held) when the memory cannot be had or the
    // count is negative.
    bool init(int count);
    void release();
    // Copies every array's slot `from` into slot `to`.
    void copyParticle(int to, int from);
    // Trades the whole storage with another.
    void swap(ParticleDataExtend& other);

private:
    // Points the arrays into the block (null: all null).
    void bind();

    void* _block = nullptr;
};
