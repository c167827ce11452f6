#pragma once

// The source kinds of the asset compiler, one file per kind under kinds/.
// A new kind is a new file there and one line in SourceKinds.cpp.

#include <string>
#include <utility>
#include <vector>

#include "assetc/SourceReader.h"

namespace assetc {

// What one compiled source is given and what it makes.
struct SourceContext {
    SourceReader& reader;
    const Value& doc;
    // A folder where a kind may keep a scratch file while it builds its
    // outputs (removed again before it returns).
    std::string scratchDir;
    // The files made, as (path inside the pack, bytes), in the order written.
    std::vector<std::pair<std::string, std::string>> outputs;

    // The text member `name` of the source naming an output path.
    bool outputPath(const char* name, std::string& out) {
        const Value* v = reader.member(doc, name, "");
        return v && reader.text(*v, out, name);
    }
    void add(std::string path, std::string bytes) { outputs.emplace_back(std::move(path), std::move(bytes)); }
};

// Builds the outputs of one source; false leaves them unwritten.
using SourceCompiler = bool (*)(SourceContext&);

// The compiler of a kind by its name, or null for an unknown kind.
SourceCompiler findSourceCompiler(const std::string& kind);

// Kinds that make one file, named by the source's "output" member.
bool compileGameData(SourceReader& r, const Value& doc, std::string& bytes);
bool compileQuestVar(SourceReader& r, const Value& doc, std::string& bytes);
bool compileSceneConfig(SourceReader& r, const Value& doc, std::string& bytes);
bool compileSoundList(SourceReader& r, const Value& doc, std::string& bytes);
bool compileParticles(SourceReader& r, const Value& doc, std::string& bytes);
bool compileFlyer(SourceReader& r, const Value& doc, std::string& bytes);
bool compileUIForm(SourceReader& r, const Value& doc, std::string& bytes);
bool compileUIControl(SourceReader& r, const Value& doc, std::string& bytes);
bool compileTeachData(SourceReader& r, const Value& doc, std::string& bytes);
bool compileGameAction(SourceReader& r, const Value& doc, std::string& bytes);
bool compileActor(SourceReader& r, const Value& doc, std::string& bytes);
bool compileSkeletonActions(SourceReader& r, const Value& doc, std::string& bytes);

// "i18n": the language index ("index") and one text file per language.
bool compileI18n(SourceReader& r, const Value& doc, std::string& index,
                 std::vector<std::pair<std::string, std::string>>& textFiles);
// "sheet": a sprite sheet ("plist") and its page picture ("texture").
bool compileSheet(SourceContext& c);
// "png": one plain picture ("output"): a size, a background colour and tiles.
bool compilePng(SourceContext& c);
// "bmfont": a bitmap font ("fnt") and its page picture ("texture" beside it):
// glyph tiles of one colour, fixed advances.
bool compileBMFont(SourceContext& c);
// "image": one small picture ("output"), a solid colour with a rim.
bool compileImage(SourceContext& c);

}  // namespace assetc
