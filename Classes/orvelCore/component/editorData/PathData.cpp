/*
 * Parses the text form of a motion path into PathData's points. Each piece of the text gets its
 * own FieldReader, a cursor that the parser drives through the fields in a fixed order. The fields
 * carry no names, so the order of the read calls is the format: moving, adding or dropping one
 * shifts every later field of the point.
 */
#include "orvelCore/component/editorData/PathData.h"

#include "orvelCore/core/Tools.h"

namespace kx {

namespace {

// Reads the fields of one point in order; past the last field every read
// leaves its value as it is.
class FieldReader {
public:
    explicit FieldReader(std::vector<std::string> fields) : _fields(std::move(fields)) {}

    bool more() const { return _next < _fields.size(); }
    size_t left() const { return _fields.size() - _next; }

    void decimal(float& out) {
        if (more()) out = Tools::toFloat(_fields[_next++]);
    }
    void integer(int& out) {
        if (more()) out = Tools::toInt(_fields[_next++]);
    }
    void byte(int8_t& out) {
        // A missing field keeps the default, while a present one outside -128..127 becomes -1
        // instead of wrapping: 200 would otherwise turn into -56.
        if (!more()) return;
        const int v = Tools::toInt(_fields[_next++]);
        out = v >= -128 && v <= 127 ? static_cast<int8_t>(v) : int8_t{-1};
    }
    void flag(bool& out) {
        if (more()) out = Tools::toInt(_fields[_next++]) == 1;
    }
    void text(std::string& out) {
        if (more()) out = _fields[_next++];
    }
    // With two fields left, x and y are set and z keeps its value.
    void vec3(PathPointData::Vec3& out) {
        decimal(out.x);
        decimal(out.y);
        decimal(out.z);
    }

private:
    std::vector<std::string> _fields;
    size_t _next = 0;
};

// Fields of one path event in text.
constexpr size_t kEventFields = 5;

}  // namespace

void PathData::parseStringToPathPointData(const std::string& text) {
    // Cleared first, so a text without points leaves the path empty.
    points.clear();
    for (const std::string& piece : Tools::split(text, "|")) {
        if (piece.empty()) continue;
        FieldReader r(Tools::split(piece, "&"));
        PathPointData p;
        r.byte(p.kind);
        r.decimal(p.duration);
        r.decimal(p.durationVariance);
        r.byte(p.easeType);
        r.vec3(p.target);
        r.vec3(p.targetVariance);
        r.vec3(p.control1);
        r.vec3(p.control1Variance);
        r.vec3(p.control2);
        r.vec3(p.control2Variance);
        r.flag(p.rotateRelative);
        r.flag(p.rotateEnabled);
        r.byte(p.rotateEase);
        r.vec3(p.rotate);
        r.vec3(p.rotateVariance);
        r.flag(p.scaleRelative);
        r.flag(p.scaleEnabled);
        r.byte(p.scaleEase);
        r.vec3(p.scale);
        r.vec3(p.scaleVariance);
        r.flag(p.skewRelative);
        r.flag(p.skewEnabled);
        r.byte(p.skewEase);
        r.decimal(p.skewX);
        r.decimal(p.skewY);
        r.decimal(p.skewVarianceX);
        r.decimal(p.skewVarianceY);
        int events = 0;
        r.integer(events);
        // The declared count is only an upper limit, and each event needs all five fields. A count
        // of 3 with 7 fields left gives one event and ignores the last two; a zero or negative
        // count gives none.
        for (int i = 0; i < events && r.left() >= kEventFields; ++i) {
            EventData e;
            int id = 0;
            r.integer(id);
            // The id is parsed as an integer and only then widened, as callbackId is a float.
            e.callbackId = static_cast<float>(id);
            r.text(e.text1);
            r.integer(e.intParam);
            r.decimal(e.floatParam);
            r.text(e.text2);
            p.events.push_back(std::move(e));
        }
        points.push_back(std::move(p));
    }
}

}  // namespace kx
