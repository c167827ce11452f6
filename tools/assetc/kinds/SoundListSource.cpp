// Source kind "soundlist": the sound list, file names below "sounds/".

#include "assetc/SourceKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datawriter/SoundListWriter.h"

namespace assetc {

// Checks that each sound is a plain relative path and passes the names to the writer in document
// order. The same path given twice is kept twice, so the positions in the list stay as written. A
// bad path does not stop the loop, but the ok() test keeps the list from being built.
bool compileSoundList(SourceReader& r, const Value& doc, std::string& bytes) {
    const Value* sounds = r.member(doc, "sounds", "");
    if (!sounds || !r.array(*sounds, "sounds")) return false;
    std::vector<std::string> names;
    for (rapidjson::SizeType i = 0; i < sounds->Size(); ++i) {
        std::string name;
        if (!r.text((*sounds)[i], name, at("sounds", i))) continue;
        if (!plainRelativePath(name)) r.fail(at("sounds", i), "a sound is a file path below sounds/");
        names.push_back(std::move(name));
    }
    if (!r.ok()) return false;
    auto built = datawriter::SoundListWriter::build(names);
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace assetc
