#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// The game's text forms of lists and maps kept in the settings store, and the
// parsing of the designer data's list texts. Lists of ints are "%d," per
// value; maps of int to text "%d_%s," per entry; date maps "%d_%d_%d," per
// day (year, month, day; the values are not written).
class Tools {
public:
    using DateMap = std::map<int, std::map<int, std::map<int, int>>>;

    // The pieces between any of the separator characters; empty pieces are
    // dropped (",,1,,2," at "," gives 1 and 2).
    static std::vector<std::string> split(const std::string& text, const std::string& separators);

    // Each appends to (or sets entries of) what it is given; nothing is
    // emptied first. Pieces without all their "_" parts are skipped.
    static void praseString(const std::string& text, std::vector<int>& out);
    static void praseString(const std::string& text, std::map<int, std::string>& out);
    static void praseString(const std::string& text, DateMap& out);
    static void praseString(const std::string& text, std::vector<std::pair<int, int>>& out);
    static void praseString(const std::string& text, std::vector<std::string>& out);

    static std::string toString(const std::vector<int>& values);
    static std::string toString(const std::map<int, std::string>& values);
    static std::string toString(const DateMap& values);
};
