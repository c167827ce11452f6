#pragma once
// The kinds of thing the runner can show alone: `blockpuzzle --preview KIND:NAME` runs, after
// the loading scene's steps and instead of the title scene, a plain scene that shows what the
// kind makes of NAME at the design centre and keeps it running.
//
// Adding a kind (the code that owns what is shown does this, the runner is not edited):
//   1. Write a source file under desktop/preview/kinds/, say FormPreview.cpp. It may use every
//      game library (the runner library links them all).
//   2. In it, register the kind with a static registrar at namespace scope:
//
//        #include "desktop/preview/PreviewRegistry.h"
//        namespace {
//        desktop::Preview makeForm(const desktop::PreviewContext& ctx) {
//            engine::Node* form = ...;  // built from ctx.name
//            if (!form) return desktop::Preview::failure("no form named '" + ctx.name + "'");
//            return desktop::Preview::of(form);
//        }
//        const desktop::PreviewKind kForm("form", "NAME: a form of the pack", makeForm);
//        }  // namespace
//
//   The file is picked up by the build on its own (every .cpp under desktop/ but desktop/main/
//   belongs to the runner library).
//
// Linking: a registrar is an object nothing refers to, so a static-library link would drop its
// file. The runner library is therefore linked whole (CMake's WHOLE_ARCHIVE feature, see
// RUNNER_LIB in CMakeLists.txt) into the runner, the tests, the benchmarks and the fuzz targets:
// every kind file is in every program that can show a preview. Tests may also add and remove
// kinds at run time with PreviewRegistry::add / remove.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace desktop {

// What a kind is asked to show.
struct PreviewContext {
    std::string name;          // the NAME of KIND:NAME (may be empty)
    engine::Scene* scene;      // the preview scene (not yet running)
    engine::Vec2 centre;       // the design centre, in the scene's space
    engine::Size visibleSize;  // the visible part of the design
};

// What a kind made. A node (autoreleased, as the engine's create functions give it) is added to
// the preview scene, at the design centre unless `centred` is false. No node and no error: the
// kind has put what it shows on the scene itself.
struct Preview {
    engine::Node* node = nullptr;
    bool centred = true;
    std::string error;  // not empty: nothing could be shown (an unknown name, say)

    static Preview of(engine::Node* node, bool centred = true) { return Preview{node, centred, {}}; }
    static Preview failure(std::string why) { return Preview{nullptr, true, std::move(why)}; }
};

using PreviewFactory = std::function<Preview(const PreviewContext&)>;

class PreviewRegistry {
public:
    struct Kind {
        std::string name;
        std::string help;  // "NAME: what it shows", listed by --help
        PreviewFactory factory;
    };

    static PreviewRegistry& getInstance();

    // False (and nothing changes) for an empty kind name, one with ':' or one already present.
    bool add(const std::string& kind, const std::string& help, PreviewFactory factory);
    void remove(const std::string& kind);
    // Null when unknown.
    const Kind* find(const std::string& kind) const;
    // Sorted by name.
    std::vector<Kind> getKinds() const;
    // "  sprite:FRAME   a sprite frame of the pack" lines, one per kind.
    std::string describe() const;

private:
    std::vector<Kind> _kinds;
};

// Registers a kind at static initialisation (see the header comment).
class PreviewKind {
public:
    PreviewKind(const char* kind, const char* help, PreviewFactory factory);
};

// Splits "KIND:NAME" at the first ':'. False when there is no ':' or the kind is empty.
bool splitPreviewSpec(const std::string& spec, std::string& kind, std::string& name);

}  // namespace desktop
