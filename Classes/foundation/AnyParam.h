#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

// A bag of named values handed from the game logic to the display. One map
// per value type, so a key may carry one value of each type at once. Copies
// are deep.
class AnyParam {
public:
    // Insert, or overwrite the value stored under the key in that type's map.
    void add(const std::string& key, int value);
    void add(const std::string& key, bool value);
    void add(const std::string& key, float value);
    void add(const std::string& key, const std::string& value);
    void add(const std::string& key, const char* value);
    void add(const std::string& key, const engine::Vec2& value);
    void add(const std::string& key, const std::vector<AnyParam>& value);

    // The stored value of that type, or the default when the key is not in
    // that type's map.
    int getInt(const std::string& key, int def) const;
    bool getBool(const std::string& key, bool def) const;
    float getFloat(const std::string& key, float def) const;
    std::string getString(const std::string& key, const std::string& def) const;
    engine::Vec2 getVec2(const std::string& key, const engine::Vec2& def) const;
    std::vector<AnyParam> getList(const std::string& key, const std::vector<AnyParam>& def) const;

    // For keys the caller added; a missing key gives 0, false, 0, an empty
    // text, the zero point or an empty list.
    int getInt(const std::string& key) const;
    bool getBool(const std::string& key) const;
    float getFloat(const std::string& key) const;
    std::string getString(const std::string& key) const;
    engine::Vec2 getVec2(const std::string& key) const;
    std::vector<AnyParam> getList(const std::string& key) const;

    bool operator==(const AnyParam& other) const = default;

private:
    std::map<std::string, int> _ints;
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
    std::map<std::string, std::string> _strings;
    std::map<std::string, engine::Vec2> _points;
    std::map<std::string, std::vector<AnyParam>> _lists;
};
