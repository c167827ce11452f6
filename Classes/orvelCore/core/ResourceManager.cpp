/*
 * Parses a JSON object of kind names and path arrays into one list per kind, then serves the lists
 * by kind index. A kind's index is its position in the name table, which ties parsing, lookup and
 * the frame loader together. Loading only appends, so a second configuration adds to the first.
 */
#include "orvelCore/core/ResourceManager.h"

#include <rapidjson/document.h>

#include "engine/io/FileUtils.h"
#include "orvelCore/core/DataFileReport.h"

const std::array<const char*, ResourceManager::kKindCount> ResourceManager::kKindNames = {
    "json", "plist", "xml", "zip", "music", "sound", "sfx", "png", "jpg", "pvr", "skeleton", "texture"};

ResourceManager::ResourceManager() = default;
ResourceManager::~ResourceManager() = default;

int ResourceManager::kindOf(const std::string& name) {
    for (int i = 0; i < kKindCount; ++i)
        if (name == kKindNames[static_cast<size_t>(i)]) return i;
    return -1;
}

bool ResourceManager::loadResourceConfig(const std::string& path) {
    // Makes room for every kind before parsing. On a repeated load the size is already right and
    // the existing lists are kept.
    _lists.resize(kKindCount);
    return loadResourceConfigFromText(engine::FileUtils::getInstance()->getStringFromFile(path), path);
}

bool ResourceManager::loadResourceConfigFromText(const std::string& text, const std::string& path) {
    _lists.resize(kKindCount);
    rapidjson::Document doc;
    // The iterative parser keeps deep nesting off the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (!path.empty()) kx::DataFileReport::checkJson(path, text, doc, kx::DataFileReport::JsonTop::Object);
    if (doc.HasParseError() || !doc.IsObject()) return false;
    const rapidjson::Value& root = doc;
    for (auto it = root.MemberBegin(); it != root.MemberEnd(); ++it) {
        if (!it->value.IsArray() || it->value.Empty()) continue;
        // The name is built with its explicit length, so an embedded zero character cannot cut it
        // short and make it match a kind.
        const int kind = kindOf(std::string(it->name.GetString(), it->name.GetStringLength()));
        if (kind < 0) continue;
        auto& list = _lists[static_cast<size_t>(kind)];
        for (const auto& element : it->value.GetArray())
            if (element.IsString()) list.emplace_back(element.GetString(), element.GetStringLength());
    }
    return true;
}

const std::vector<std::string>& ResourceManager::getResources(int kind) const {
    // Static, so the returned reference stays valid. It also answers for valid kinds before the
    // first load, when there are no lists yet.
    static const std::vector<std::string> kNone;
    if (kind < 0 || kind >= static_cast<int>(_lists.size())) return kNone;
    return _lists[static_cast<size_t>(kind)];
}

void ResourceManager::initFrameLoader(const FrameLoader& loader) const {
    if (!loader) return;
    // Kinds without paths are handed over too, as empty lists.
    for (int kind = 0; kind < kKindCount; ++kind) loader(kind, getResources(kind));
}
