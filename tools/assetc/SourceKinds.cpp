/*
 * Finds the function that compiles a source by its kind name. Kinds yielding a single byte string
 * are wrapped by oneOutput(), while the others work on the context themselves. The wrappers here
 * only collect outputs in the context and leave writing to the caller.
 */
#include "assetc/SourceKinds.h"

#include <map>

namespace assetc {

namespace {

using OneFile = bool (*)(SourceReader&, const Value&, std::string&);

// Taking the function as a template argument makes each instance a plain function that fits
// SourceCompiler.
template <OneFile compile>
bool oneOutput(SourceContext& c) {
    std::string out, bytes;
    // The path is read first, so without one the compile step is skipped.
    if (!c.outputPath("output", out) || !compile(c.reader, c.doc, bytes)) return false;
    c.add(out, bytes);
    return true;
}

bool languages(SourceContext& c) {
    std::string index, bytes;
    std::vector<std::pair<std::string, std::string>> textFiles;
    if (!c.outputPath("index", index) || !compileI18n(c.reader, c.doc, bytes, textFiles)) return false;
    c.add(index, bytes);
    for (auto& [path, content] : textFiles) c.add(path, content);
    return true;
}

}  // namespace

SourceCompiler findSourceCompiler(const std::string& kind) {
    // Built once, on the first call; names must match exactly, including case.
    static const std::map<std::string, SourceCompiler> kinds = {
        {"gamedata", oneOutput<compileGameData>},
        {"questvar", oneOutput<compileQuestVar>},
        {"sceneconfig", oneOutput<compileSceneConfig>},
        {"soundlist", oneOutput<compileSoundList>},
        {"particles", oneOutput<compileParticles>},
        {"flyer", oneOutput<compileFlyer>},
        {"uiform", oneOutput<compileUIForm>},
        {"uicontrol", oneOutput<compileUIControl>},
        {"teachdata", oneOutput<compileTeachData>},
        {"gameaction", oneOutput<compileGameAction>},
        {"actor", oneOutput<compileActor>},
        {"spaction", oneOutput<compileSkeletonActions>},
        {"i18n", languages},
        {"sheet", compileSheet},
        {"png", compilePng},
        {"bmfont", compileBMFont},
        {"image", compileImage},
    };
    auto it = kinds.find(kind);
    return it == kinds.end() ? nullptr : it->second;
}

}  // namespace assetc
