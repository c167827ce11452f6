#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "orvelCore/core/SingletonT.h"

// Resource paths by kind from "resourceConfig.json" (a JSON object whose
// members are kind names with arrays of paths). Read at start; nothing reads
// the lists afterwards.
class ResourceManager : public kx::SingletonT<ResourceManager> {
public:
    static constexpr int kKindCount = 12;
    // "json", "plist", "xml", "zip", "music", "sound", "sfx", "png", "jpg",
    // "pvr", "skeleton", "texture", in this order.
    static const std::array<const char*, kKindCount> kKindNames;

    ResourceManager();
    ~ResourceManager();

    // False when the file is missing, is not JSON or its root is not an
    // object (the lists then stay as they were; a file that is there but
    // damaged is logged). Members of other names and array elements that are
    // not texts are skipped.
    bool loadResourceConfig(const std::string& path);
    // The same for a text; `path` names its file in the damage line ("" logs nothing).
    bool loadResourceConfigFromText(const std::string& text, const std::string& path = std::string());

    // The kind index of a kind name; -1 for another name.
    static int kindOf(const std::string& name);
    // The paths of a kind; an empty list for a kind out of range.
    const std::vector<std::string>& getResources(int kind) const;

    // Receives the paths of one kind (kind index, paths).
    using FrameLoader = std::function<void(int kind, const std::vector<std::string>& paths)>;
    // Hands every kind's list, in kind order, to a frame-preloading object;
    // an empty loader is given nothing.
    void initFrameLoader(const FrameLoader& loader) const;

private:
    std::vector<std::vector<std::string>> _lists;
};
