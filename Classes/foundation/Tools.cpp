/*
 * Converts between comma-separated texts and containers, with underscores joining the parts of one
 * entry. Every praseString overload cuts its text with split, which drops empty pieces, so the
 * trailing comma written by toString adds no entry when the text is read back. The parsers add to
 * or overwrite what the container holds, so a caller who wants only the text's entries must pass
 * an empty one.
 */
#include "foundation/Tools.h"

#include <charconv>

#include "orvelCore/core/Tools.h"

std::vector<std::string> Tools::split(const std::string& text, const std::string& separators) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        // Without separators the whole text is one piece.
        size_t end = separators.empty() ? text.size() : text.find_first_of(separators, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        // Steps over the separator; after the last piece this passes the text's end and stops the
        // loop.
        start = end + 1;
    }
    return pieces;
}

void Tools::praseString(const std::string& text, std::vector<int>& out) {
    for (const std::string& piece : split(text, ",")) out.push_back(kx::Tools::toInt(piece));
}

void Tools::praseString(const std::string& text, std::map<int, std::string>& out) {
    for (const std::string& piece : split(text, ",")) {
        const std::vector<std::string> parts = split(piece, "_");
        if (parts.size() < 2) continue;
        // A key that comes twice keeps its last text.
        out[kx::Tools::toInt(parts[0])] = parts[1];
    }
}

void Tools::praseString(const std::string& text, DateMap& out) {
    for (const std::string& piece : split(text, ",")) {
        const std::vector<std::string> parts = split(piece, "_");
        if (parts.size() < 3) continue;
        // The 1 only marks the day as present; the nested maps create the year and month on first
        // use.
        out[kx::Tools::toInt(parts[0])][kx::Tools::toInt(parts[1])][kx::Tools::toInt(parts[2])] = 1;
    }
}

void Tools::praseString(const std::string& text, std::vector<std::pair<int, int>>& out) {
    for (const std::string& piece : split(text, ",")) {
        const std::vector<std::string> parts = split(piece, "_");
        if (parts.size() < 2) continue;
        out.emplace_back(kx::Tools::toInt(parts[0]), kx::Tools::toInt(parts[1]));
    }
}

void Tools::praseString(const std::string& text, std::vector<std::string>& out) {
    // split returns a temporary that lives until the loop ends, so its strings can be moved out.
    for (std::string& piece : split(text, ",")) out.push_back(std::move(piece));
}

std::string Tools::toString(const std::vector<int>& values) {
    // Written in place: a saved board is a hundred numbers after every drop.
    constexpr size_t kWidest = 12;  // "-2147483648,"
    std::string text(values.size() * kWidest, '\0');
    char* at = text.data();
    char* const end = at + text.size();
    for (int v : values) {
        // The result's error code needs no check, as every value still to be written has its full
        // 12 bytes left.
        at = std::to_chars(at, end, v).ptr;
        *at++ = ',';
    }
    // Cuts the unused room: {1, -2} reserves 24 bytes and keeps the 5 of "1,-2,".
    text.resize(static_cast<size_t>(at - text.data()));
    return text;
}

std::string Tools::toString(const std::map<int, std::string>& values) {
    std::string text;
    for (const auto& [key, value] : values) text += std::to_string(key) + "_" + value + ",";
    return text;
}

std::string Tools::toString(const DateMap& values) {
    std::string text;
    for (const auto& [year, months] : values)
        for (const auto& [month, days] : months)
            for (const auto& day : days)
                text += std::to_string(year) + "_" + std::to_string(month) + "_" + std::to_string(day.first) + ",";
    return text;
}
