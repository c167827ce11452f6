/*
 * Serialises the type table and the entries in one forward pass over a single BigEndianWriter. The
 * table goes out first, and build hands the same table to writeNode, which walks each action tree
 * depth first and looks up how to encode a node's parameters. The values carry no kind tag of
 * their own, so they can be decoded only with the table. Each list is capped before its count is
 * written, which keeps the count and the loop in step.
 */
#include "datawriter/ActionDataWriter.h"

#include <algorithm>
#include <cmath>

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

namespace {

int16_t count16(size_t n) { return static_cast<int16_t>(std::min(n, BigEndianWriter::kMaxCount16)); }

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t int32Of(double v) { return static_cast<int32_t>(std::llround(v)); }

void writeNode(BigEndianWriter& w, const std::vector<ActionDataWriter::Type>& types,
               const ActionDataWriter::Node& node) {
    w.writeJInt16(node.type);
    // A negative type ends the node after its two bytes, with no parameter count, values or child
    // count.
    if (node.type < 0) return;
    const int16_t paramCount = node.paramCount.value_or(count16(node.params.size()));
    w.writeJInt16(paramCount);
    // A type beyond the table still gets its parameter count and its children, but no values,
    // because their kinds are unknown.
    if (static_cast<size_t>(node.type) < types.size()) {
        const auto& kinds = types[static_cast<size_t>(node.type)].kinds;
        // The smallest limit wins: 2 params, 3 kinds and a declared count of 5 write the count 5
        // but only 2 values. The max turns a negative declared count into 0 before the cast, which
        // would otherwise make it a huge size_t.
        const size_t n = std::min({node.params.size(), kinds.size(), static_cast<size_t>(std::max<int16_t>(paramCount, 0))});
        for (size_t i = 0; i < n; ++i) {
            const ActionDataWriter::Param& p = node.params[i];
            switch (kinds[i]) {
                case ActionDataWriter::Int32: w.writeJInt32(int32Of(p.x)); break;
                case ActionDataWriter::Int16: w.writeJInt16(static_cast<int16_t>(int32Of(p.x))); break;
                case ActionDataWriter::Fixed: w.writeHundredths(p.x); break;
                case ActionDataWriter::Vec2:
                    w.writeJInt32(int32Of(p.x));
                    w.writeJInt32(int32Of(p.y));
                    break;
                case ActionDataWriter::Vec2Fixed:
                    w.writeHundredths(p.x);
                    w.writeHundredths(p.y);
                    break;
                case ActionDataWriter::Vec3:
                    w.writeJInt32(int32Of(p.x));
                    w.writeJInt32(int32Of(p.y));
                    w.writeJInt32(int32Of(p.z));
                    break;
                case ActionDataWriter::String: w.writeStringUTF8(p.text); break;
                default: break;  // a kind that holds nothing
            }
        }
    }
    const int16_t childCount = count16(node.children.size());
    w.writeJInt16(childCount);
    for (int16_t c = 0; c < childCount; ++c) writeNode(w, types, node.children[static_cast<size_t>(c)]);
}

}  // namespace

std::vector<uint8_t> ActionDataWriter::build() const {
    BigEndianWriter w;
    const int16_t typeCount = count16(types.size());
    w.writeJInt16(typeCount);
    for (int16_t t = 0; t < typeCount; ++t) {
        const Type& type = types[static_cast<size_t>(t)];
        w.writeStringUTF8(type.name);
        w.writeArray1Int16(type.kinds);
    }
    const int16_t idCount = count16(entries.size());
    w.writeJInt16(idCount);
    for (int16_t i = 0; i < idCount; ++i) {
        const Entry& e = entries[static_cast<size_t>(i)];
        if (e.initial) {
            const InitialState& s = *e.initial;
            w.writeInt8(1);
            w.writeJInt32(s.offsetX);
            w.writeJInt32(s.offsetY);
            w.writeHundredths(s.scaleX);
            w.writeHundredths(s.scaleY);
            w.writeJInt16(s.rotationX);
            w.writeJInt16(s.rotationY);
            w.writeJInt16(s.rotationZ);
            // The bytes are ordered alpha, red, green, blue from the top. The casts come first
            // because a uint8_t promotes to int, where 255 << 24 does not fit.
            w.writeJUInt32(static_cast<uint32_t>(s.a) << 24 | static_cast<uint32_t>(s.r) << 16 |
                           static_cast<uint32_t>(s.g) << 8 | s.b);
        } else {
            w.writeInt8(0);
        }
        // This presence flag takes two bytes, unlike the one-byte flag of the initial state.
        w.writeJInt16(e.action ? 1 : 0);
        if (e.action) writeNode(w, types, *e.action);
    }
    return w.take();
}

}  // namespace datawriter
