/*
 * Stores and reads typed values by key, where the argument type of add() or the getter's name
 * selects the map. Adding 1 and then 2.5f under the same key therefore keeps both, one in the int
 * map and one in the float map. Getters with a default go through lookup(); those without one pass
 * a zero or empty default to them.
 */
#include "foundation/AnyParam.h"

namespace {

template <class Map, class T>
T lookup(const Map& map, const std::string& key, const T& def) {
    // Uses find() because operator[] would insert a missing key and does not work on a const map.
    auto it = map.find(key);
    return it == map.end() ? def : it->second;
}

}  // namespace

void AnyParam::add(const std::string& key, int value) { _ints[key] = value; }
void AnyParam::add(const std::string& key, bool value) { _bools[key] = value; }
void AnyParam::add(const std::string& key, float value) { _floats[key] = value; }
void AnyParam::add(const std::string& key, const std::string& value) { _strings[key] = value; }
// Needed for string literals: without this overload they would go to the bool one, since pointer
// to bool is a built-in conversion and wins over constructing a std::string. Null is stored as an
// empty text.
void AnyParam::add(const std::string& key, const char* value) {
    _strings[key] = value ? value : "";
}
void AnyParam::add(const std::string& key, const engine::Vec2& value) { _points[key] = value; }
void AnyParam::add(const std::string& key, const std::vector<AnyParam>& value) {
    _lists[key] = value;
}

int AnyParam::getInt(const std::string& key, int def) const { return lookup(_ints, key, def); }
bool AnyParam::getBool(const std::string& key, bool def) const { return lookup(_bools, key, def); }
float AnyParam::getFloat(const std::string& key, float def) const {
    return lookup(_floats, key, def);
}
std::string AnyParam::getString(const std::string& key, const std::string& def) const {
    return lookup(_strings, key, def);
}
engine::Vec2 AnyParam::getVec2(const std::string& key, const engine::Vec2& def) const {
    return lookup(_points, key, def);
}
std::vector<AnyParam> AnyParam::getList(const std::string& key,
                                        const std::vector<AnyParam>& def) const {
    return lookup(_lists, key, def);
}

int AnyParam::getInt(const std::string& key) const { return getInt(key, 0); }
bool AnyParam::getBool(const std::string& key) const { return getBool(key, false); }
float AnyParam::getFloat(const std::string& key) const { return getFloat(key, 0.f); }
std::string AnyParam::getString(const std::string& key) const {
    return getString(key, std::string());
}
engine::Vec2 AnyParam::getVec2(const std::string& key) const {
    return getVec2(key, engine::Vec2());
}
std::vector<AnyParam> AnyParam::getList(const std::string& key) const {
    return getList(key, std::vector<AnyParam>());
}
