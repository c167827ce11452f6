// The asset compiler refuses malformed sources with the file and the place,
// keeps its outputs inside the output folder, and cleans up what it no longer
// makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assetc/AssetCompiler.h"
#include "assetc/SheetBuilder.h"
#include "engine/render/Image.h"
#include "engine/text/BMFontConfiguration.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "support/TempDir.h"

using assetc::AssetCompiler;
using assetc::SheetBuilder;

namespace {

// Substring match over all error lines, so a case passes as soon as one line holds the text.
// Further errors from the same build neither help nor hurt it.
bool anyErrorHas(const AssetCompiler& c, const std::string& text) {
    for (const std::string& e : c.errors())
        if (e.find(text) != std::string::npos) return true;
    return false;
}

// One error per line, empty when there are none. It is streamed into failed checks, so the log
// shows what the compiler said instead of only that the expected text was not found.
std::string allErrors(const AssetCompiler& c) {
    std::string s;
    for (const std::string& e : c.errors()) s += e + "\n";
    return s;
}

// A gamedata source with a single table of type 1 whose rows hold a text, an int and a pair. Only
// the rows are left open, so each case that uses it differs from the others in nothing but its
// row.
const std::string kTable =
    R"({"kind": "gamedata", "output": "gamedata.bin", "tables": [{"type": 1, "columns": ["text", "int", "pair"], "rows": [%ROWS%]}]})";

// Works on a copy, since kTable is shared by the cases. The count 6 is the length of the
// placeholder and must change with it: a shorter count would leave part of it in the JSON. Should
// the placeholder be gone, find gives npos and replace throws std::out_of_range, so the mistake
// shows at once.
std::string gamedata(const std::string& rows) {
    std::string s = kTable;
    return s.replace(s.find("%ROWS%"), 6, rows);
}

}  // namespace

// Each case is a build of its own: one malformed source beside one good file. The build as a whole
// must fail, name the place, leave no manifest, and still write the good file, so one bad source
// does not hide the results of the rest.
TEST(AssetCompiler, MalformedSourcesAreRefusedWithTheirPlace) {
    // The file name matters as much as the content: a name ending in .src.json is read as a
    // description with a "kind", while another .json is checked and copied as it is. The field
    // what only labels a failure.
    struct Case {
        const char* what;
        std::string file;
        std::string content;
        std::string error;  // part of the error line
    };
    // Places in the errors are paths into the JSON, counted from 0. In the row ["a", "b", [1, 2]]
    // the text "b" stands where the int column is, hence tables[0].rows[0][1]. In the pair [1,
    // 40000] the second number is above 32767, the most a signed 16-bit value holds. The link [1,
    // 5] means row 5 of table 1, and that table has only row 0. Each expected text is a fragment
    // of the message, so it should be long enough to tell this refusal from the others.
    const std::vector<Case> cases = {
        {"broken JSON", "a.src.json", "{\"kind\": ", "a.src.json: malformed JSON"},
        {"copied JSON the game cannot parse", "data/x.json", "[1, 2,]", "data/x.json: malformed JSON"},
        {"no kind", "a.src.json", "{}", "missing \"kind\""},
        {"unknown kind", "a.src.json", R"({"kind": "movie"})", "unknown kind \"movie\""},
        {"text in an int column", "g.src.json", gamedata(R"(["a", "b", [1, 2]])"), "tables[0].rows[0][1]: not an integer"},
        {"a pair beyond 16 bits", "g.src.json", gamedata(R"(["a", 1, [1, 40000]])"), "tables[0].rows[0][2]"},
        {"too few values", "g.src.json", gamedata(R"(["a", 1])"), "2 values for 3 columns"},
        {"a link to a missing row", "g.src.json", gamedata(R"({"values": ["a", 1, [1, 2]], "links": [[1, 5]]})"),
         "links to row 5 of table 1"},
        {"a link to a missing table", "g.src.json", gamedata(R"({"values": ["a", 1, [1, 2]], "links": [[9, 0]]})"),
         "of table 9"},
        {"an unknown column kind", "g.src.json",
         R"({"kind": "gamedata", "output": "g.bin", "tables": [{"type": 1, "columns": ["float"], "rows": []}]})",
         "unknown column kind \"float\""},
        {"a type given twice", "g.src.json",
         R"({"kind": "gamedata", "output": "g.bin", "tables": [{"type": 1, "columns": [], "rows": []}, {"type": 1, "columns": [], "rows": []}]})",
         "given twice"},
        {"a variable index outside the count", "q.src.json",
         R"({"kind": "questvar", "output": "q.bin", "variables": [{"index": 1, "scope": 0}]})", "variables[0].index"},
        {"a variable given twice", "q.src.json",
         R"({"kind": "questvar", "output": "q.bin", "variables": [{"index": 0, "scope": 0}, {"index": 0, "scope": 1}]})",
         "variable 0 given twice"},
        {"a class id out of place", "s.src.json",
         R"({"kind": "sceneconfig", "output": "s.config", "classes": [{"id": 3, "name": "a"}]})", "stands at position 0"},
        {"a sound that is no text", "m.src.json", R"({"kind": "soundlist", "output": "m.bin", "sounds": ["a.mp3", 3]})",
         "sounds[1]: not a text"},
        {"a sound outside the sound folder", "m.src.json",
         R"({"kind": "soundlist", "output": "m.bin", "sounds": ["../a.mp3"]})", "sounds[0]: a sound is a file path"},
        {"a sound list without sounds", "m.src.json", R"({"kind": "soundlist", "output": "m.bin"})", "missing \"sounds\""},
        {"a flyer unit short of values", "f.src.json",
         R"({"kind": "flyer", "output": "f.bin", "groups": [[{"name": "a", "values": [1, 2]}]]})",
         "groups[0][0].values: not 17 values"},
        {"an emitter name with a backslash", "p.src.json",
         R"({"kind": "particles", "output": "p.bin", "effects": [{"name": "e", "layers": [{"name": "l", "emitters": [{"name": "a\\b"}]}]}]})",
         "a name is a non-empty text without"},
        {"time-line percents falling", "p.src.json",
         R"({"kind": "particles", "output": "p.bin", "effects": [{"name": "e", "layers": [{"name": "l", "emitters": [{"name": "a", "params": {"timeLines": [{"type": 1, "keys": [[50, 1], [10, 2]]}]}}]}]}]})",
         "keys[1]: percents rise from 0 to 100"},
        {"a repeated effect", "p.src.json", R"({"kind": "particles", "output": "p.bin", "effects": [{"name": "e"}, {"name": "e"}]})",
         "effect \"e\" given twice"},
        {"an emitter naming an animated texture that is not there", "p.src.json",
         R"({"kind": "particles", "output": "p.bin", "effects": [{"name": "e", "layers": [{"name": "l", "emitters": [{"name": "a", "params": {"animatedTexture": "spin"}}]}]}]})",
         "e\\l\\a: no animated texture \"spin\""},
        {"an image zone that is not there", "p.src.json",
         R"({"kind": "particles", "output": "p.bin", "effects": [{"name": "e", "layers": [{"name": "l", "emitters": [{"name": "a", "params": {"createZone": {"kind": 2, "image": "heart"}}}]}]}]})",
         "no create zone \"heart\""},
        {"an animated texture over a clip that is not there", "p.src.json",
         R"({"kind": "particles", "output": "p.bin", "effects": [], "animatedTextures": [{"name": "t", "clip": "c", "frames": [[0, 1]]}]})",
         "animatedTextures[0].clip: no clip texture \"c\""},
        {"an event percent above 100", "p.src.json",
         R"({"kind": "particles", "output": "p.bin", "effects": [{"name": "e", "layers": [{"name": "l", "emitters": [{"name": "a", "params": {"emitterEvents": [{"id": 0, "percent": 120}]}}]}]}]})",
         "emitterEvents[0].percent: a percent from 0 to 100"},

        {"an action of an unknown type", "g.src.json",
         R"({"kind": "gameaction", "output": "g.bin", "types": [{"name": "delay", "kinds": ["fixed"]}], "actions": [{"action": {"type": "move"}}]})",
         "actions[0].action.type: no action type \"move\""},
        {"more values than the type has kinds", "g.src.json",
         R"({"kind": "gameaction", "output": "g.bin", "types": [{"name": "delay", "kinds": ["fixed"]}], "actions": [{"action": {"type": 0, "params": [1, 2]}}]})",
         "actions[0].action.params: more than 1 entries"},
        {"a point that is no pair", "g.src.json",
         R"({"kind": "gameaction", "output": "g.bin", "types": [{"name": "move", "kinds": ["fixed", "vec2"]}], "actions": [{"action": {"type": "move", "params": [1, 2]}}]})",
         "actions[0].action.params[1]: not a point"},
        {"an unknown value kind", "g.src.json",
         R"({"kind": "gameaction", "output": "g.bin", "types": [{"name": "a", "kinds": ["float"]}], "actions": []})",
         "types[0].kinds[0]: unknown value kind"},
        {"an id that goes back", "g.src.json",
         R"({"kind": "gameaction", "output": "g.bin", "types": [], "actions": [{"id": 4}, {"id": 4}]})",
         "actions[1].id: id 4 comes after id 4: ids ascend"},
        {"an id beyond the file's count", "g.src.json",
         R"({"kind": "gameaction", "output": "g.bin", "types": [], "actions": [{"id": 40000}]})", "actions[0].id"},
        {"a bad initial colour", "g.src.json",
         R"({"kind": "gameaction", "output": "g.bin", "types": [], "actions": [{"initial": {"colour": "white"}}]})",
         "actions[0].initial.colour"},
        {"a tutorial step of a type not in the table", "t.src.json",
         R"({"kind": "teachdata", "output": "t.bin", "types": [{"name": "a", "kinds": [1]}], "teaches": [[{"type": 1, "values": [3]}]]})",
         "teaches[0][0].type: not an integer from 0 to 0"},
        {"a tutorial step with a value too few", "t.src.json",
         R"({"kind": "teachdata", "output": "t.bin", "types": [{"name": "a", "kinds": [1, 2]}], "teaches": [[{"type": 0, "values": [3]}]]})",
         "1 values for the 2 positions of its type"},
        {"a tutorial value of the wrong form", "t.src.json",
         R"({"kind": "teachdata", "output": "t.bin", "types": [{"name": "a", "kinds": [3, 7]}], "teaches": [[{"type": 0, "values": [[1, 2], [1, 2]]}]]})",
         "teaches[0][0].values[0]: not a rectangle"},
        {"a tutorial int16 out of range", "t.src.json",
         R"({"kind": "teachdata", "output": "t.bin", "types": [{"name": "a", "kinds": [8]}], "teaches": [[{"type": 0, "values": [40000]}]]})",
         "values[0]: not an integer from -32768 to 32767"},
        {"a tutorial value at a position that stores nothing", "t.src.json",
         R"({"kind": "teachdata", "output": "t.bin", "types": [{"name": "a", "kinds": [9]}], "teaches": [[{"type": 0, "values": [1]}]]})",
         "holds no value: write null"},
        {"a text of an undeclared language", "i.src.json",
         R"({"kind": "i18n", "index": "i.bin", "languages": ["zh", "en"], "texts": [{"id": 1, "key": "k", "fr": "t"}]})",
         "\"fr\" is not a declared language"},
        {"an id given twice in its kind", "i.src.json",
         R"({"kind": "i18n", "index": "i.bin", "languages": ["zh"], "texts": [{"id": 1, "key": "a"}, {"id": 1, "key": "b"}]})",
         "id 1 given twice"},
        {"a language tag that is a path", "i.src.json",
         R"({"kind": "i18n", "index": "i.bin", "languages": ["zh", "../en"], "texts": []})", "languages[1]"},
        {"a bad colour", "p.src.json",
         R"({"kind": "sheet", "plist": "p.plist", "texture": "p.png", "frames": [{"name": "a", "colour": "red", "size": [4, 4]}]})",
         "frames[0].colour"},
        {"a frame wider than the page", "p.src.json",
         R"({"kind": "sheet", "plist": "p.plist", "texture": "p.png", "pageWidth": 16, "frames": [{"name": "a", "colour": "#ffffff", "size": [20, 4]}]})",
         "does not fit"},
        {"a frame without a size", "p.src.json",
         R"({"kind": "sheet", "plist": "p.plist", "texture": "p.png", "frames": [{"name": "a", "colour": "#ffffff"}]})",
         "no size"},
        {"a texture in another folder", "p.src.json",
         R"({"kind": "sheet", "plist": "p.plist", "texture": "../p.png", "frames": []})", "texture"},
        {"a picture without a size", "i.src.json", R"({"kind": "png", "output": "i.png"})", "missing \"size\""},
        {"a picture not named .png", "i.src.json", R"({"kind": "png", "output": "i.bmp", "size": [4, 4]})",
         "output: a picture's name ends with .png"},
        {"a tile outside the picture", "i.src.json",
         R"({"kind": "png", "output": "i.png", "size": [8, 8], "tiles": [{"at": [4, 0], "size": [5, 2]}]})",
         "tiles[0]: the tile does not fit"},
        {"an unknown tile shape", "i.src.json",
         R"({"kind": "png", "output": "i.png", "size": [8, 8], "tiles": [{"shape": "moon"}]})",
         "tiles[0].shape: a shape is"},
        {"a bad picture colour", "i.src.json", R"({"kind": "png", "output": "i.png", "size": [8, 8], "colour": "#12"})",
         "colour: not #RRGGBB"},
        {"a bitmap font without glyphs", "f.src.json",
         R"({"kind": "bmfont", "fnt": "f.fnt", "texture": "f.png", "glyphs": ""})", "glyphs: a font needs"},
        {"a bitmap font page in another folder", "f.src.json",
         R"({"kind": "bmfont", "fnt": "f.fnt", "texture": "../f.png", "glyphs": "0"})", "texture: a .png file name"},
        {"a bitmap font not named .fnt", "f.src.json",
         R"({"kind": "bmfont", "fnt": "f.txt", "texture": "f.png", "glyphs": "0"})", "fnt: a bitmap font's name"},
        {"a bitmap font cell too small to paint", "f.src.json",
         R"({"kind": "bmfont", "fnt": "f.fnt", "texture": "f.png", "glyphs": "0", "cell": [2, 8]})",
         "cell: a glyph cell is at least 3 x 3"},
        {"an image without a colour", "i.src.json", R"({"kind": "image", "output": "i.png", "size": [4, 4]})",
         "missing \"colour\""},
        {"an image too large", "i.src.json",
         R"({"kind": "image", "output": "i.png", "size": [2000, 4], "colour": "#ffffff"})", "size: an image is at most"},
        {"a module of an image that is not there", "a.src.json",
         R"({"kind": "actor", "output": "a.actor", "modules": [{"image": 0, "rect": [0, 0, 4, 4]}]})",
         "modules[0].image: no image 0"},
        {"a frame without its boxes", "a.src.json",
         R"({"kind": "actor", "output": "a.actor", "frames": [{}]})", "frames[0].collisionBox: no collision box 0"},
        {"a placed module turned by an unknown code", "a.src.json",
         R"({"kind": "actor", "output": "a.actor", "images": [{"name": "i.png"}], "modules": [{"image": 0, "rect": [0, 0, 4, 4]}],
             "collisionBoxes": [[0, 0, 1, 1]], "attackBoxes": [[0, 0, 1, 1]],
             "frames": [{"modules": [{"module": 0, "transform": 8}]}]})",
         "frames[0].modules[0].transform: not an integer from 0 to 7"},
        {"a sequence of a frame that is not there", "a.src.json",
         R"({"kind": "actor", "output": "a.actor", "actions": [{"sequences": [{"frame": 2}]}]})",
         "actions[0].sequences[0].frame: no frame 2"},
        {"a colour transform of a bad colour", "a.src.json",
         R"({"kind": "actor", "output": "a.actor", "colorTransforms": [{"colour": "red"}]})",
         "colorTransforms[0].colour: not #RRGGBB"},
        {"a skeleton action given twice", "s.src.json",
         R"({"kind": "spaction", "output": "s.sp", "actions": [{"name": "a"}, {"name": "a"}]})",
         "actions[1].name: an action name is a text given once"},
        {"a skeleton action box of three corners", "s.src.json",
         R"({"kind": "spaction", "output": "s.sp", "actions": [{"name": "a", "attack": [1, 2, 3]}]})",
         "actions[0].attack: not a box [x1, y1, x2, y2]"},
        // Outputs stay inside the output folder.
        {"an output above the pack", "q.src.json", R"({"kind": "questvar", "output": "../q.bin", "variables": []})",
         "\"../q.bin\" is not a plain path"},
        {"an absolute output", "q.src.json", R"({"kind": "questvar", "output": "/tmp/q.bin", "variables": []})",
         "is not a plain path"},
        {"the manifest as an output", "q.src.json",
         R"({"kind": "questvar", "output": ".assetc-manifest", "variables": []})", "is not a plain path"},
    };
    // To cover a new refusal, add an entry to the table; the checks below hold for every case
    // alike, so a case needing different ones belongs in a test of its own.
    for (const Case& c : cases) {
        // Adds the case's label to each failure reported in this round. Without it the messages
        // would name the same lines of this loop for every case.
        SCOPED_TRACE(c.what);
        // Fresh folders for each case, so that a manifest or an ok.json from an earlier round
        // cannot decide the checks of this one.
        testsupport::TempDir src, out;
        // A failed ASSERT returns from the whole test and skips the remaining cases, which is why
        // it guards only the setup. The checks on the compiler are EXPECTs and let the loop go on.
        ASSERT_TRUE(src.write(c.file, c.content));
        // The good neighbour of the malformed source. It is written for each case so that the last
        // check can tell a build that carries on from one that stops at its first error.
        ASSERT_TRUE(src.write("ok.json", "{\"fine\": true}"));
        AssetCompiler compiler;
        // The output folder is one level below the temporary folder. An output of "../q.bin" would
        // therefore land at q.bin in that temporary folder, where it can be looked for and is
        // cleaned up with the rest.
        EXPECT_FALSE(compiler.compile(src.path(), out.file("pack")));
        // The false result alone would also come from an unrelated refusal, so the text is what
        // ties the failure to this case.
        EXPECT_TRUE(anyErrorHas(compiler, c.error)) << allErrors(compiler);
        // A failed build leaves no manifest (so it runs again) and nothing outside the pack.
        EXPECT_FALSE(std::filesystem::exists(out.file("pack/.assetc-manifest")));
        // This is where "../q.bin" would end up, seen from the pack folder.
        EXPECT_FALSE(std::filesystem::exists(out.file("q.bin")));
        // The sound files are still built.
        EXPECT_EQ(out.read("pack/ok.json"), "{\"fine\": true}");
    }
}

// Two sources may not claim the same output path. The build is refused instead of letting one file
// overwrite the other, where the result would hang on which was handled last.
TEST(AssetCompiler, TwoSourcesMakingOneFileAreRefused) {
    testsupport::TempDir src, out;
    // A file that is no .src.json goes to the pack under its own relative path, so this one claims
    // gamedata.bin simply by its name.
    ASSERT_TRUE(src.write("gamedata.bin", "raw"));
    // The second claim comes from the "output" field; the name of the source itself, g.src.json,
    // plays no part in the clash.
    ASSERT_TRUE(src.write("g.src.json", R"({"kind": "questvar", "output": "gamedata.bin", "variables": []})"));
    AssetCompiler compiler;
    EXPECT_FALSE(compiler.compile(src.path(), out.path()));
    // The message names the output, not either source, because the output path is what the two
    // have in common.
    EXPECT_TRUE(anyErrorHas(compiler, "gamedata.bin is made by two sources")) << allErrors(compiler);
}

// Descriptions may be written more loosely than the JSON that is copied, and some files in the
// source folder are passed over without an error. The exact output list and manifest show that
// nothing else got in.
TEST(AssetCompiler, CommentsInSourcesAndSkippedFiles) {
    testsupport::TempDir src, out;
    // Holds a line comment, a block comment and two trailing commas, one in the array and one in
    // the object. All are accepted in a .src.json, whereas the copied file with [1, 2,] in the
    // first test is refused, because the game has to parse that one itself. The output path counts
    // from the top of the pack: the source lies in Scene, yet "Scene/" is written out.
    ASSERT_TRUE(src.write("Scene/q.src.json",
                          "// variables\n{\"kind\": \"questvar\", /* out */ \"output\": \"Scene/q.bin\",\n"
                          "\"variables\": [{\"index\": 0, \"scope\": 2},],}\n"));
    ASSERT_TRUE(src.write("README.md", "notes"));
    // The content is deliberately not JSON. If the hidden folder were walked, the build would fail
    // on this file, so the successful compile below already shows it was skipped.
    ASSERT_TRUE(src.write(".hidden/x.json", "not json"));
    ASSERT_TRUE(src.write("data/levels.json", "[]"));
    AssetCompiler compiler;
    // The error list goes into the message, since a bare false would not tell which of the four
    // files was refused.
    ASSERT_TRUE(compiler.compile(src.path(), out.path())) << allErrors(compiler);
    // The order is part of the check. In byte order the capital S comes before the small d, so
    // Scene/q.bin stands first.
    EXPECT_EQ(compiler.outputs(), (std::vector<std::string>{"Scene/q.bin", "data/levels.json"}));
    const std::string bin = out.read("Scene/q.bin");
    // The length 4 has to be given. The first byte is zero, and a string built from the literal
    // alone would stop there and be empty.
    EXPECT_EQ(bin, std::string("\x00\x01\x00\x02", 4));
    EXPECT_FALSE(std::filesystem::exists(out.file("README.md")));
    // The folder itself must be missing too, not just its file: skipping happens before anything
    // is created for it.
    EXPECT_FALSE(std::filesystem::exists(out.file(".hidden")));
    // The manifest holds the same paths in the same order as outputs(), one to a line with a line
    // end after the last. It does not list itself.
    EXPECT_EQ(out.read(".assetc-manifest"), "Scene/q.bin\ndata/levels.json\n");
}

// Two builds go into one output folder, with a source taken away between them. The second may
// delete only what the manifest lists, what is no longer made, and what lies inside the pack; each
// file below breaks a different one of these conditions.
TEST(AssetCompiler, OutputsNoLongerMadeAreRemovedAndNothingElse) {
    testsupport::TempDir src, out, outside;
    ASSERT_TRUE(src.write("a.json", "1"));
    ASSERT_TRUE(src.write("b/c.json", "2"));
    AssetCompiler first;
    // This run writes the manifest that the second one would normally read.
    ASSERT_TRUE(first.compile(src.path(), out.path()));
    // Makes sure the file was there. Otherwise its absence after the second build would prove
    // nothing.
    ASSERT_EQ(out.read("b/c.json"), "2");

    // A file put there by hand, and a manifest line that points outside the pack.
    ASSERT_TRUE(out.write("mine.txt", "keep"));
    // Lies in a third temporary folder, so that deleting it would be a real step out of the pack
    // and yet harm nothing but the test's own files.
    ASSERT_TRUE(outside.write("victim.txt", "keep"));
    // Gives a path that climbs out of the pack with ".." and down into the other folder. The
    // generic form uses forward slashes, as the manifest's own lines do.
    const std::string escape = std::filesystem::relative(outside.file("victim.txt"), out.path()).generic_string();
    // Replaces the manifest of the first build. It keeps the two real entries and adds the outside
    // file twice, once as a climbing relative path and once as an absolute one, because each form
    // needs its own refusal.
    ASSERT_TRUE(out.write(".assetc-manifest", "a.json\nb/c.json\n" + escape + "\n" + outside.file("victim.txt") + "\n"));

    // From here on b/c.json is listed but no longer made, which is the one state that calls for
    // removal.
    std::filesystem::remove(src.file("b/c.json"));
    // A new object carries no members over from the first, so the list of old outputs has to come
    // from the manifest on disk.
    AssetCompiler second;
    // The outside lines must not make the build fail either; they are passed over and the build
    // succeeds.
    ASSERT_TRUE(second.compile(src.path(), out.path()));
    EXPECT_FALSE(std::filesystem::exists(out.file("b/c.json")));
    // Listed and still made, so it has to survive the clean-up.
    EXPECT_EQ(out.read("a.json"), "1");
    // Never listed, so the compiler has no claim on it even though no source makes it.
    EXPECT_EQ(out.read("mine.txt"), "keep");
    // Covers both outside lines at once, since either of them followed would have removed this
    // file.
    EXPECT_EQ(outside.read("victim.txt"), "keep");
    // The manifest is written anew from the outputs of this build. The removed file and the two
    // outside lines are gone from it, so later builds do not meet them again.
    EXPECT_EQ(out.read(".assetc-manifest"), "a.json\n");
}

// The folder is never created. A wrong source path has to be an error, since taking it for an
// empty folder would build an empty pack and report success.
TEST(AssetCompiler, MissingSourceFolder) {
    testsupport::TempDir out;
    AssetCompiler compiler;
    EXPECT_FALSE(compiler.compile(out.file("nowhere"), out.file("pack")));
    EXPECT_TRUE(anyErrorHas(compiler, "not a folder"));
}

// Reads the written PNG back through the engine's decoder and checks single pixels, picked on both
// sides of each edge, so that a tile shifted by one pixel is noticed.
TEST(AssetCompiler, PlainPicturesAreTheirBackgroundWithTilesPaintedOn) {
    testsupport::TempDir src, out;
    // The eight-digit colour ends in the alpha, 80 in hex or 128. The first tile covers x 1 to 4
    // and y 1 to 3; it names neither shape nor rim and gets a rim. The disc's box covers x 6 to 11
    // and y 0 to 5.
    ASSERT_TRUE(src.write("EFFECT/p.src.json", R"({"kind": "png", "output": "EFFECT/p.png", "size": [12, 8],
        "colour": "#0000ff80",
        "tiles": [{"at": [1, 1], "size": [4, 3], "colour": "#ff0000"},
                  {"at": [6, 0], "size": [6, 6], "colour": "#00ff00", "shape": "disc", "rim": false}]})"));
    AssetCompiler compiler;
    ASSERT_TRUE(compiler.compile(src.path(), out.path())) << allErrors(compiler);
    const std::string png = out.read("EFFECT/p.png");
    // The file's own pixels, not premultiplied as the renderer takes them.
    engine::Image::setPNGPremultipliedAlphaEnabled(false);
    auto* image = new engine::Image();
    const bool decoded =
        image->initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), std::ptrdiff_t(png.size()));
    // Put back before the ASSERT below. The setting belongs to the class, not to this image, and
    // an early return would leave it switched off for the tests that follow.
    engine::Image::setPNGPremultipliedAlphaEnabled(true);
    ASSERT_TRUE(decoded);
    // The pixel lookup below counts on this width.
    ASSERT_EQ(image->getWidth(), 12);
    ASSERT_EQ(image->getHeight(), 8);
    // Four bytes to a pixel, rows of 12 pixels. For (1, 1) that is (12 + 1) * 4 = 52 bytes in.
    auto pixel = [&](int x, int y) {
        const unsigned char* p = image->getData() + (size_t(y) * 12 + size_t(x)) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{0, 0, 255, 128}));   // background
    // 255 * 0.7 is 178.5, which is cut down to 178. The rim darkens the colour and leaves the
    // alpha at 255.
    EXPECT_EQ(pixel(1, 1), (std::vector<int>{178, 0, 0, 255}));   // the rim at seven tenths
    EXPECT_EQ(pixel(2, 2), (std::vector<int>{255, 0, 0, 255}));   // inside
    // The tile starts at x 1 and is 4 wide, so 5 is the first column past it.
    EXPECT_EQ(pixel(5, 2), (std::vector<int>{0, 0, 255, 128}));   // right of the tile
    EXPECT_EQ(pixel(9, 3), (std::vector<int>{0, 255, 0, 255}));   // the disc's middle, no rim
    EXPECT_EQ(pixel(6, 0), (std::vector<int>{0, 0, 255, 128}));   // its box's corner is left alone
    // The last pixel of the picture, below the disc's box, which ends at y 5. It shows that the
    // background reaches the far corner.
    EXPECT_EQ(pixel(11, 7), (std::vector<int>{0, 0, 255, 128}));
    // The image was made with new and is reference counted, so the test gives up its own reference
    // here.
    image->release();
}

// The font description goes through the engine's own parser and both pictures through its decoder,
// so the test covers what the game would load and not just the text the compiler wrote.
TEST(AssetCompiler, BitmapFontsAndImagesAreUsableByTheEngine) {
    testsupport::TempDir src, out;
    // Five glyphs counted as characters, not bytes, as é takes two bytes in UTF-8. In three
    // columns they need two rows, so the page is 3 * 10 = 30 wide and 2 * 16 = 32 high.
    ASSERT_TRUE(src.write("fonts/s.src.json", R"({"kind": "bmfont", "fnt": "fonts/s.fnt", "texture": "s.png",
        "glyphs": "01 aé", "cell": [10, 16], "advance": 12, "lineHeight": 20, "columns": 3, "colour": "#ff0000"})"));
    ASSERT_TRUE(src.write("img/i.src.json", R"({"kind": "image", "output": "img/i.png", "size": [6, 4], "colour": "#00ff00"})"));
    AssetCompiler compiler;
    ASSERT_TRUE(compiler.compile(src.path(), out.path())) << allErrors(compiler);
    auto* font = new engine::BMFontConfiguration();
    // The path is passed along because the font names its page only as s.png. The parser places it
    // beside the font, which gives fonts/s.png below.
    ASSERT_TRUE(font->parse(out.read("fonts/s.fnt"), "fonts/s.fnt"));
    EXPECT_EQ(font->getGlyphCount(), 5u);
    EXPECT_EQ(font->getLineHeight(), 20);
    EXPECT_EQ(font->getPages(), std::vector<std::string>{"fonts/s.png"});
    const auto* e = font->getGlyph(0xE9);  // the fifth glyph: row 1, column 1 of three
    ASSERT_NE(e, nullptr);
    // Index 4 in three columns is row 4 / 3 = 1 and column 4 % 3 = 1, so the cell begins at (1 *
    // 10, 1 * 16).
    EXPECT_EQ(e->rect, engine::Rect(10, 16, 10, 16));
    // The advance comes from the source, not from the cell, which is only 10 wide.
    EXPECT_EQ(e->xAdvance, 12);
    // The space must exist as a glyph, though nothing is drawn for it: its empty size keeps it
    // from being painted.
    ASSERT_NE(font->getGlyph(U' '), nullptr);
    EXPECT_EQ(font->getGlyph(U' ')->rect.size, engine::Size(0, 0));
    font->release();

    // Switched off around both decodes and on again before the ASSERT, so that a failed decode
    // cannot leave the setting changed.
    engine::Image::setPNGPremultipliedAlphaEnabled(false);
    auto* page = new engine::Image();
    const std::string pagePng = out.read("fonts/s.png");
    const bool pageDecoded =
        page->initWithImageData(reinterpret_cast<const unsigned char*>(pagePng.data()), std::ptrdiff_t(pagePng.size()));
    auto* icon = new engine::Image();
    const std::string iconPng = out.read("img/i.png");
    const bool iconDecoded =
        icon->initWithImageData(reinterpret_cast<const unsigned char*>(iconPng.data()), std::ptrdiff_t(iconPng.size()));
    engine::Image::setPNGPremultipliedAlphaEnabled(true);
    ASSERT_TRUE(pageDecoded && iconDecoded);
    // Together with the height this confirms the grid of three columns and two rows.
    EXPECT_EQ(page->getWidth(), 30);
    EXPECT_EQ(page->getHeight(), 32);
    // Takes the row length from the image itself, because the page and the icon differ in width.
    auto pixel = [](engine::Image* image, int x, int y) {
        const unsigned char* p = image->getData() + (size_t(y) * size_t(image->getWidth()) + size_t(x)) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // Each tile keeps one pixel free on every side of its cell. That is also why the first test
    // refuses a cell 2 wide: with 3 there is one pixel left to paint, with 2 there is none.
    EXPECT_EQ(pixel(page, 0, 0), (std::vector<int>{0, 0, 0, 0}));      // the gap around a tile
    EXPECT_EQ(pixel(page, 1, 1), (std::vector<int>{178, 0, 0, 255}));  // its rim
    EXPECT_EQ(pixel(page, 5, 8), (std::vector<int>{255, 0, 0, 255}));  // inside
    // The space is the third glyph, so its cell spans x 20 to 29 in the top row and (25, 8) lies
    // in its middle.
    EXPECT_EQ(pixel(page, 25, 8), (std::vector<int>{0, 0, 0, 0}));     // the space has no tile
    EXPECT_EQ(icon->getWidth(), 6);
    // A plain image has no gap: its rim starts at the very corner, with 255 * 0.7 cut to 178 in
    // the green.
    EXPECT_EQ(pixel(icon, 0, 0), (std::vector<int>{0, 178, 0, 255}));
    EXPECT_EQ(pixel(icon, 2, 2), (std::vector<int>{0, 255, 0, 255}));
    page->release();
    icon->release();
}

// The checks compare alphas with each other more than with fixed values, so a fall-off curve may
// be tuned while the form of each shape stays pinned.
TEST(AssetCompiler, SoftShapesFadeFromTheirMiddle) {
    // A glow, a streak, a ring and a star, side by side in 16 x 16 tiles.
    testsupport::TempDir src, out;
    // The glow gives no position and sits at the top left. The picture names no background colour,
    // which leaves it transparent, so the alpha read at a pixel is that of the shape alone.
    ASSERT_TRUE(src.write("particle/p.src.json", R"({"kind": "png", "output": "particle/p.png", "size": [64, 16],
        "tiles": [{"size": [16, 16], "shape": "glow"}, {"at": [16, 0], "size": [16, 16], "shape": "streak"},
                  {"at": [32, 0], "size": [16, 16], "shape": "ring", "colour": "#ff8000"},
                  {"at": [48, 0], "size": [16, 16], "shape": "star", "points": 4, "turn": 45}]})"));
    AssetCompiler compiler;
    ASSERT_TRUE(compiler.compile(src.path(), out.path())) << allErrors(compiler);
    const std::string png = out.read("particle/p.png");
    engine::Image::setPNGPremultipliedAlphaEnabled(false);
    auto* image = new engine::Image();
    const bool decoded =
        image->initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), std::ptrdiff_t(png.size()));
    engine::Image::setPNGPremultipliedAlphaEnabled(true);
    ASSERT_TRUE(decoded);
    // Byte 3 of a pixel is its alpha, and 64 is the width of the picture. Callers add the tile's
    // own left edge, 16, 32 or 48, to x.
    auto alpha = [&](int x, int y) { return int(image->getData()[(size_t(y) * 64 + size_t(x)) * 4 + 3]); };
    // Glow: strongest in the middle, fading to nothing at the corner.
    EXPECT_GT(alpha(8, 8), 200);
    // The samples at 8, 11 and 14 move outward from the middle, so the two comparisons together
    // demand a steady fall.
    EXPECT_GT(alpha(8, 8), alpha(11, 8));
    EXPECT_GT(alpha(11, 8), alpha(14, 8));
    EXPECT_EQ(alpha(0, 0), 0);
    // Streak: long across, thin down.
    EXPECT_GT(alpha(16 + 12, 8), 0);
    // Four pixels below the middle nothing is left, while four pixels to its right the check above
    // still finds some light.
    EXPECT_EQ(alpha(16 + 8, 12), 0);
    // Ring: brighter on its circle than in its middle, in its colour.
    EXPECT_GT(alpha(32 + 8, 8 - 6), alpha(32 + 8, 8));
    // The pixel (40, 2) lies on the ring, six above its middle. Fading belongs in the alpha alone:
    // the green must still be the 80 of the source, or the edges would turn darker as well as
    // fainter.
    EXPECT_EQ(int(image->getData()[(size_t(2) * 64 + 40) * 4 + 1]), 0x80);
    // Star of four tips turned 45 degrees: tips toward the corners.
    EXPECT_GT(alpha(48 + 3, 3), alpha(48 + 8, 2));
    image->release();
}

// An action without an id takes the one after its predecessor, and an id that jumps ahead leaves
// empty entries between. The result is read with the game's own reader, so writer and reader are
// checked against each other.
TEST(AssetCompiler, ActionIdsMayJumpAheadOverIdsThatRunNothing) {
    testsupport::TempDir src, out;
    // The ids come out as 0, 1, 5 and 6: the first counts from 0, the second and third are given,
    // and the last follows 5.
    ASSERT_TRUE(src.write("g.src.json", R"({"kind": "gameaction", "output": "g.bin",
        "types": [{"name": "delay", "kinds": ["fixed"]}],
        "actions": [{"action": {"type": "delay", "params": [1]}},
                    {"id": 1, "initial": {"offset": [3, 4]}},
                    {"id": 5, "action": {"type": "delay", "params": [2]}},
                    {"action": {"type": "delay", "params": [3]}}]})"));
    AssetCompiler compiler;
    ASSERT_TRUE(compiler.compile(src.path(), out.path())) << allErrors(compiler);
    const std::string bytes = out.read("g.bin");
    kx::VantaActionDataManager actions;
    // Reads from the buffer of bytes, which therefore stays in scope until the reader is done.
    kx::InputStream stream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(actions.init(stream));
    const auto& ids = actions.getControlActions();
    // The position in the list is the id, so the highest id, 6, needs seven entries, with those
    // for 2 to 4 present but empty.
    ASSERT_EQ(ids.size(), 7u);
    // 0 as the first, 1 where it says, 2 to 4 nothing, 5 where it says, 6 after it.
    const bool hasAction[] = {true, false, false, false, false, true, true};
    const bool hasInitial[] = {false, true, false, false, false, false, false};
    for (size_t i = 0; i < ids.size(); ++i) {
        // A negative type marks an entry without an action. Entry 1 is such a one and still has
        // initial data, so the two are checked apart.
        EXPECT_EQ(ids[i].action.type >= 0, hasAction[i]) << i;
        EXPECT_EQ(ids[i].hasInitData, hasInitial[i]) << i;
    }
    EXPECT_EQ(ids[1].offset, engine::Vec2(3, 4));
}

// Frames are placed left to right in the order they were added and wrap when the next one no
// longer fits. One pixel stays free around and between them. Only the height is rounded up to a
// power of two; a page width of 17 is taken as it is.
TEST(SheetBuilder, FramesGoRowByRowOnAPowerOfTwoPage) {
    // Sizes are width and height, origins the expected top-left corners in the order of adding.
    struct Case {
        int pageWidth;
        std::vector<std::pair<int, int>> sizes;
        std::vector<std::pair<int, int>> origins;
        int pageHeight;
    };
    // On 17 pixels the second frame starts at 1 + 7 + 1 = 9 and ends, rim included, at 9 + 7 + 1 =
    // 17, which just fits; on 16 it wraps. The next row starts at 1 + 4 + 1 = 6. For the height,
    // 14 x 15 needs 1 + 15 + 1 = 17 and is rounded to 32, while a height of 14 needs exactly 16.
    // Without frames only the two rims remain, giving 2.
    for (const Case& c : std::vector<Case>{
             {17, {{7, 4}, {7, 4}, {7, 4}}, {{1, 1}, {9, 1}, {1, 6}}, 16},  // the third wraps
             {16, {{7, 4}, {7, 4}}, {{1, 1}, {1, 6}}, 16},                 // no room for the right rim
             {16, {{14, 14}}, {{1, 1}}, 16},                               // exactly fits with the rim
             {16, {{14, 15}}, {{1, 1}}, 32},
             {32, {{4, 4}, {4, 10}, {4, 2}}, {{1, 1}, {6, 1}, {11, 1}}, 16},  // a row is as high as its tallest
             {32, {}, {}, 2},
         }) {
        SheetBuilder sheet(c.pageWidth, "p.png");
        // The index makes each name different, since layout() refuses a name given twice.
        for (size_t i = 0; i < c.sizes.size(); ++i)
            sheet.addFrame("f" + std::to_string(i), c.sizes[i].first, c.sizes[i].second, 0xff0000ffu);
        // Positions, page height and pixels are read only after layout() has succeeded.
        ASSERT_TRUE(sheet.layout()) << sheet.error();
        EXPECT_EQ(sheet.pageHeight(), c.pageHeight);
        for (size_t i = 0; i < c.origins.size(); ++i) {
            EXPECT_EQ(sheet.frames()[i].x, c.origins[i].first) << i;
            EXPECT_EQ(sheet.frames()[i].y, c.origins[i].second) << i;
        }
        // Four bytes a pixel over the whole rounded page, including the part below the last row.
        EXPECT_EQ(sheet.pixels().size(), size_t(c.pageWidth) * size_t(c.pageHeight) * 4);
    }
}

// The refusals come out of layout(), with the reason in error().
TEST(SheetBuilder, RefusesFramesThatCannotBePlaced) {
    struct Case {
        int pageWidth;
        std::vector<std::pair<std::string, std::pair<int, int>>> frames;
        const char* error;
    };
    // A frame 15 wide needs 17 with its rims and the page has 16. The one 14 wide fits across, but
    // its height plus two rims passes kMaxPageSide. The last case has no frames at all, so the
    // page width is checked for itself.
    for (const Case& c : std::vector<Case>{
             {16, {{"a", {15, 4}}}, "does not fit"},
             {16, {{"a", {0, 4}}}, "does not fit"},
             {16, {{"a", {4, 4}}, {"a", {4, 4}}}, "given twice"},
             {16, {{"", {4, 4}}}, "without a name"},
             {16, {{"a", {14, SheetBuilder::kMaxPageSide}}}, "page"},
             {SheetBuilder::kMaxPageSide + 1, {}, "page width"},
         }) {
        SheetBuilder sheet(c.pageWidth, "p.png");
        // Adding is only collecting here; the verdict is asked for once all frames are in, as a
        // repeated name shows only then.
        for (const auto& [name, size] : c.frames) sheet.addFrame(name, size.first, size.second, 0);
        EXPECT_FALSE(sheet.layout()) << c.error;
        EXPECT_NE(sheet.error().find(c.error), std::string::npos) << sheet.error();
    }
}
