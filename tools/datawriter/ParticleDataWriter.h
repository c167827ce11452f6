/*
 * Declares the plain value structs that a caller fills and build() turns into bytes. A File owns
 * everything below it by value, so copying one copies its whole content. Names such as pathName or
 * clipTextureName are plain strings that build() writes without looking them up, so keeping them
 * in step with the other sections is up to the caller. The structs hold the fields of all
 * versions, and File::version decides which of them reach the output.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// Builds "ParticleEx/particle.bin": effects (layers of emitter trees),
// emitter parameters by name path, create zones, clip and animated
// textures, motion paths and packed atlases. Fractions are written as
// decimals of three places; the sections and fields a version does not
// carry are left out.
class ParticleDataWriter {
public:
    struct Emitter {
        std::string name;
        double x = 0, y = 0;
        int32_t zOrder = 0;
        // Written from version 103 on, as in Layer and Effect; Record's pathName goes out in every
        // version.
        std::string pathName;
        // A vector of the type being declared is allowed since C++17; holding children by value
        // makes this a true tree, without sharing or cycles.
        std::vector<Emitter> children;
    };
    struct Layer {
        std::string name;
        std::string note;
        double x = 0, y = 0;
        int32_t zOrder = 0;
        std::string pathName;
        std::vector<Emitter> emitters;
    };
    struct Effect {
        std::string name;
        std::string note;
        double x = 0, y = 0;
        int32_t zOrder = 0;
        std::string pathName;
        std::vector<Layer> layers;
    };
    // An event on a record's emitter or particle list, written from version 102 on.
    struct Event {
        int32_t id = 0;
        double percent = 0;
        std::string text1;
        int32_t intParam = 0;
        double floatParam = 0;
        std::string text2;
    };
    struct TimeLine {
        int16_t type = 0;
        double a = 0, b = 0;
        std::vector<std::pair<double, double>> keys;  // (percent, value)
    };
    struct Record {
        // packedName is written from version 106 and createZoneImageName from 101, the other five
        // in every version.
        std::string name, namePath, pathName, textureFile, packedName, deathEffectName, createZoneImageName;
        bool rotationFollowsDirection = false;
        bool loopForever = true;
        int8_t emitterMode = 0;
        int8_t positionType = 0;
        int32_t totalParticles = 20;
        double duration = 1.0;
        int32_t loopCount = 1;
        int8_t createZoneKind = 0;
        bool zoneEdgeOnly = false, removeWhenFinished = false, separateWidthHeight = false;
        int16_t blendSrc = 0, blendDst = 0;
        bool continuousEmission = true;
        // Written from version 101 on.
        int8_t colorMode = 0;
        // Batch start colour, batch size, constant size, even spread, parent
        // angle, parent speed, parent colour.
        bool flags105[7] = {};
        // This name and the two event lists below form one block, written from version 102 on.
        std::string dynamicTextureName;
        std::vector<Event> emitterEvents, particleEvents;
        std::vector<TimeLine> timeLines;
    };
    struct CreateZone {
        std::string name;
        int16_t originX = 0, originY = 0;
        // x = 5, y = 7 is 0x00050007, stored as the bytes 07 00 05 00.
        std::vector<uint32_t> points;  // x << 16 | y
    };
    // Both texture lists are written from version 102 on, clip textures before the dynamic ones
    // that name them.
    struct ClipTexture {
        std::string name, textureFile;
        int32_t columns = 1, rows = 1;
    };
    struct DynamicTexture {
        std::string name, clipTextureName;
        int8_t playMode = 0;
        bool randomStartFrame = false;
        std::vector<std::pair<int16_t, int16_t>> frames;  // (frame, duration)
    };
    struct Vec3 {
        double x = 0, y = 0, z = 0;
    };
    // Has Event's fields except percent, and its intParam is written in the other byte order.
    struct PathEvent {
        int32_t id = 0;
        std::string text1;
        int32_t intParam = 0;
        double floatParam = 0;
        std::string text2;
    };
    struct PathPoint {
        int8_t kind = 0;
        double duration = 0, durationVariance = 0;
        int8_t ease = 0;
        Vec3 target, targetVariance, control1, control1Variance, control2, control2Variance;
        bool rotateRelative = false, rotateEnabled = false;
        int8_t rotateEase = 0;
        Vec3 rotate, rotateVariance;
        bool scaleRelative = false, scaleEnabled = false;
        int8_t scaleEase = 0;
        Vec3 scale, scaleVariance;
        bool skewRelative = false, skewEnabled = false;
        int8_t skewEase = 0;
        double skewX = 0, skewY = 0, skewVarianceX = 0, skewVarianceY = 0;
        std::vector<PathEvent> events;
    };
    struct Path {
        std::string name;
        Vec3 offset, offsetVariance;
        bool loopForever = false;
        int32_t repeatCount = 1;
        int8_t ease = 0;
        // Written from version 104 on, one later than the paths themselves.
        bool rebuildEachPass = false;
        std::vector<PathPoint> points;
    };
    struct Atlas {
        struct Frame {
            std::string name;
            // The low 16 bits of each number are kept, so 0 to 65535 comes through unchanged.
            std::vector<std::array<int32_t, 4>> rects;  // x, y, width, height
        };
        std::string name, textureFile;
        std::vector<Frame> frames;
    };

    struct File {
        // Goes out as the first two bytes and selects the layout. 106 switches on every version
        // check in build(); with a lower number, data filled in for later sections is left out
        // without notice.
        int16_t version = 106;
        std::string header;
        std::vector<Atlas> atlases;
        std::vector<Effect> effects;
        std::vector<Record> records;
        std::vector<CreateZone> createZones;
        std::vector<ClipTexture> clipTextures;
        std::vector<DynamicTexture> dynamicTextures;
        std::vector<Path> paths;
    };

    static std::vector<uint8_t> build(const File& file);
};

}  // namespace datawriter
