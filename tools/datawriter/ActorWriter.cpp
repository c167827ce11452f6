/*
 * Turns the nested description into a sequence of counted sections, written strictly in the order
 * of build's statements. Frames and actions are first flattened into lists of pointers, while the
 * start index of each owner is noted; the owners' fields then go out column by column, followed by
 * the flat list. The pointers refer to the writer's own members, which build, being const, leaves
 * alone. Sections refer to one another by plain index, and these indexes are written as given,
 * without a range check.
 */
#include "datawriter/ActorWriter.h"

#include <algorithm>

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

namespace {

// The count to write: a negative one given in its place, else the list's.
int16_t countOf(const std::optional<int16_t>& negative, size_t size) {
    // Only a negative override counts; zero or a positive one is ignored and the capped list size
    // is used. Callers loop from 0 up to the result, so a negative count writes no elements.
    if (negative && *negative < 0) return *negative;
    return static_cast<int16_t>(std::min(size, BigEndianWriter::kMaxCount16));
}

void writeBox(BigEndianWriter& w, const ActorWriter::Box& b) {
    w.writeJInt16(b.x1);
    w.writeJInt16(b.y1);
    w.writeJInt16(b.x2);
    w.writeJInt16(b.y2);
}

}  // namespace

std::vector<uint8_t> ActorWriter::build() const {
    BigEndianWriter w;
    w.writeInt8(kind);

    const size_t imageCount = std::min<size_t>(images.size(), 255);
    w.writeUInt8(static_cast<uint8_t>(imageCount));
    for (size_t i = 0; i < imageCount; ++i) {
        const Image& image = images[i];
        w.writeStringUTF8(image.name);
        // The count is a signed byte, so at most 127 names are written.
        const size_t n = std::min<size_t>(image.alternatives.size(), 127);
        // An override changes only the count byte: with 2 names and an override of 5, the file
        // says 5 and 2 names follow. A negative override leaves the names out.
        w.writeInt8(image.alternativeCount ? *image.alternativeCount : static_cast<int8_t>(n));
        if (image.alternativeCount && *image.alternativeCount < 0) continue;
        for (size_t k = 0; k < n; ++k) w.writeStringUTF8(image.alternatives[k]);
    }

    const size_t moduleCount = std::min<size_t>(modules.size(), 65535);
    w.writeJUInt16(static_cast<uint16_t>(moduleCount));
    for (size_t i = 0; i < moduleCount; ++i) {
        const Module& m = modules[i];
        w.writeUInt8(m.image);
        w.writeJInt16(m.x);
        w.writeJInt16(m.y);
        w.writeJInt16(m.width);
        w.writeJInt16(m.height);
    }

    const int16_t pairs = countOf(negative.unusedPairs, unusedPairs.size());
    w.writeJInt16(pairs);
    if (pairs >= 0) {
        // All the bytes come first, then all the 16-bit values, so the two halves of a pair are
        // not adjacent in the file.
        for (int i = 0; i < pairs; ++i) w.writeInt8(unusedPairs[size_t(i)].first);
        for (int i = 0; i < pairs; ++i) w.writeJInt16(unusedPairs[size_t(i)].second);
        w.writeJInt16(0);
    }
    const int16_t values = countOf(negative.unusedValues, unusedValues.size());
    w.writeJInt16(values);
    for (int i = 0; i < values; ++i) w.writeJInt32(unusedValues[size_t(i)]);

    // Frames over one flat list of placed modules.
    const size_t frameCount = std::min<size_t>(frames.size(), 65535);
    std::vector<const PlacedModule*> placed;
    std::vector<uint16_t> starts;
    for (size_t i = 0; i < frameCount; ++i) {
        // The start is the number of modules placed by earlier frames, so it has to be taken
        // before this frame's own are added. Frames with 2, 3 and 1 modules start at 0, 2 and 5. A
        // given start replaces just the written number; the modules are still placed in order.
        starts.push_back(frames[i].start ? *frames[i].start : static_cast<uint16_t>(placed.size()));
        for (const PlacedModule& p : frames[i].modules) placed.push_back(&p);
    }
    w.writeJUInt16(static_cast<uint16_t>(frameCount));
    // The frame fields are stored as columns: the box pairs of all frames, then all module counts,
    // then all starts. Merging these loops would change the layout.
    for (size_t i = 0; i < frameCount; ++i) {
        w.writeUInt8(frames[i].collisionBox);
        w.writeUInt8(frames[i].attackBox);
    }
    for (size_t i = 0; i < frameCount; ++i)
        w.writeUInt8(frames[i].moduleCount ? *frames[i].moduleCount
                                           : static_cast<uint8_t>(std::min<size_t>(frames[i].modules.size(), 255)));
    for (uint16_t start : starts) w.writeJUInt16(start);
    // The closing entry is the end of the last frame's modules: 6 for frames of 2, 3 and 1. The
    // length of the flat list follows as a separate field.
    w.writeJUInt16(static_cast<uint16_t>(placed.size()));
    const size_t placedCount = std::min<size_t>(placed.size(), 65535);
    w.writeJUInt16(static_cast<uint16_t>(placedCount));
    for (size_t i = 0; i < placedCount; ++i) {
        const PlacedModule& p = *placed[i];
        w.writeInt8(p.transform);
        w.writeJUInt16(p.module);
        w.writeJInt16(p.x);
        w.writeJInt16(p.y);
        w.writeJInt16(p.value1);
        w.writeJInt16(p.value2);
        w.writeJInt16(p.colorTransform);
        w.writeJInt16(p.value3);
    }

    // Actions over one flat list of sequences.
    const int16_t actionCount = countOf(negative.actions, actions.size());
    std::vector<const Sequence*> sequences;
    std::vector<int16_t> actionStarts;
    // With a negative action count this loop does not run, so no sequences are gathered and the
    // sequence section below is written with count 0, unless it has a negative override itself.
    for (int i = 0; i < actionCount; ++i) {
        const Action& a = actions[size_t(i)];
        actionStarts.push_back(a.start ? *a.start : static_cast<int16_t>(sequences.size()));
        for (const Sequence& q : a.sequences) sequences.push_back(&q);
    }
    w.writeJInt16(actionCount);
    if (actionCount >= 0) {
        for (int i = 0; i < actionCount; ++i) w.writeInt8(actions[size_t(i)].value);
        for (int i = 0; i < actionCount; ++i) {
            const Action& a = actions[size_t(i)];
            w.writeUInt8(a.sequenceCount ? *a.sequenceCount
                                         : static_cast<uint8_t>(std::min<size_t>(a.sequences.size(), 255)));
        }
        // The starts follow the same scheme as for frames, but in signed 16-bit fields: actions
        // with 1 and 2 sequences give 0, 1 and the closing 3.
        for (int16_t start : actionStarts) w.writeJInt16(start);
        w.writeJInt16(static_cast<int16_t>(sequences.size()));
    }

    const int16_t sequenceCount = countOf(negative.sequences, sequences.size());
    w.writeJInt16(sequenceCount);
    for (int i = 0; i < sequenceCount; ++i) {
        const Sequence& q = *sequences[size_t(i)];
        // The four base values have a fixed number and therefore no count in front.
        for (int16_t b : q.base) w.writeJInt16(b);
        w.writeUInt8(q.duration);
        w.writeJInt16(q.frame);
        w.writeJInt16(q.sound);
        w.writeJInt16(q.value1);
        w.writeJInt16(q.value2);
        w.writeJInt16(static_cast<int16_t>(std::min(q.custom.size(), BigEndianWriter::kMaxCount16)));
        for (size_t k = 0; k < q.custom.size() && k < BigEndianWriter::kMaxCount16; ++k) {
            w.writeJInt16(q.custom[k].first);
            w.writeJInt16(q.custom[k].second);
        }
        w.writeJInt16(static_cast<int16_t>(std::min(q.zones.size(), BigEndianWriter::kMaxCount16)));
        for (size_t k = 0; k < q.zones.size() && k < BigEndianWriter::kMaxCount16; ++k) {
            const Zone& z = q.zones[k];
            w.writeJInt16(z.type);
            w.writeJInt16(z.x);
            w.writeJInt16(z.y);
            w.writeJInt16(z.width);
            w.writeJInt16(z.height);
        }
    }

    const int16_t collisions = countOf(negative.collisionBoxes, collisionBoxes.size());
    const int16_t attacks = countOf(negative.attackBoxes, attackBoxes.size());
    // Both counts precede both lists. A negative collision count drops only the collision boxes,
    // and the attack boxes then follow the counts directly.
    w.writeJInt16(collisions);
    w.writeJInt16(attacks);
    for (int i = 0; i < collisions; ++i) writeBox(w, collisionBoxes[size_t(i)]);
    for (int i = 0; i < attacks; ++i) writeBox(w, attackBoxes[size_t(i)]);

    const int16_t polygonCount = countOf(negative.polygons, polygons.size());
    w.writeJInt16(polygonCount);
    for (int i = 0; i < polygonCount; ++i) {
        std::vector<uint8_t> five = polygons[size_t(i)];
        // No length is stored per polygon, so each must fill exactly 5 bytes or everything after
        // it would shift. The copy is padded with zeros or cut: {7, 9} becomes 7, 9, 0, 0, 0.
        five.resize(5, 0);
        w.writeBytes(five);
    }

    const int16_t transforms = countOf(negative.colorTransforms, colorTransforms.size());
    w.writeJInt16(transforms);
    for (int i = 0; i < transforms; ++i) {
        const ColorTransform& t = colorTransforms[size_t(i)];
        w.writeJInt16(t.angle);
        // A scale of 1.5 is stored as 150.
        w.writeHundredths(t.scaleX);
        w.writeHundredths(t.scaleY);
        w.writeJUInt32(t.argb);
    }
    return w.take();
}

}  // namespace datawriter
