/*
 * Keeps the process-wide table of preview kinds and the text helpers around it. PreviewKind
 * registrars fill the table during static initialisation, splitPreviewSpec() cuts a spec into kind
 * and name, and find() turns the kind into the entry whose factory builds the preview. The table
 * stays sorted by name because add() sorts after each insertion.
 */
#include "desktop/preview/PreviewRegistry.h"

#include <algorithm>
#include <cstdio>

namespace desktop {

PreviewRegistry& PreviewRegistry::getInstance() {
    // Built on the first call, so a registrar in another source file can use it whatever the order
    // of static initialisation.
    static PreviewRegistry registry;
    return registry;
}

bool PreviewRegistry::add(const std::string& kind, const std::string& help, PreviewFactory factory) {
    // A name with ':' could never be reached, as splitPreviewSpec() cuts at the first one.
    if (kind.empty() || kind.find(':') != std::string::npos || !factory || find(kind)) return false;
    _kinds.push_back({kind, help, std::move(factory)});
    std::sort(_kinds.begin(), _kinds.end(), [](const Kind& a, const Kind& b) { return a.name < b.name; });
    return true;
}

void PreviewRegistry::remove(const std::string& kind) {
    _kinds.erase(std::remove_if(_kinds.begin(), _kinds.end(), [&](const Kind& k) { return k.name == kind; }),
                 _kinds.end());
}

// The pointer leads into _kinds, so a later add() or remove() can invalidate it.
const PreviewRegistry::Kind* PreviewRegistry::find(const std::string& kind) const {
    for (const Kind& k : _kinds)
        if (k.name == kind) return &k;
    return nullptr;
}

std::vector<PreviewRegistry::Kind> PreviewRegistry::getKinds() const { return _kinds; }

std::string PreviewRegistry::describe() const {
    std::string out;
    for (const Kind& k : _kinds) {
        // "sprite:FRAME: a sprite frame" -> "  sprite:FRAME   a sprite frame"; the argument may
        // hold colons of its own ("SKELETON:ANIMATION: ...").
        std::string arg = k.help, what;
        // Without ": " the whole help text stays in the argument column and the description is
        // empty.
        if (auto colon = k.help.find(": "); colon != std::string::npos) {
            arg = k.help.substr(0, colon);
            what = k.help.substr(colon + 1);
            what.erase(0, what.find_first_not_of(' '));
        }
        std::string left = "    " + k.name + ":" + arg;
        if (left.size() < 28) left.resize(28, ' ');
        else left += ' ';
        out += left + what + "\n";
    }
    return out;
}

PreviewKind::PreviewKind(const char* kind, const char* help, PreviewFactory factory) {
    if (!PreviewRegistry::getInstance().add(kind, help, std::move(factory)))
        std::fprintf(stderr, "blockpuzzle: the preview kind '%s' is registered twice\n", kind);
}

bool splitPreviewSpec(const std::string& spec, std::string& kind, std::string& name) {
    // "ani:7:3" gives "ani" and "7:3"; "form:" is accepted with an empty name. On false both
    // outputs are left untouched.
    const auto colon = spec.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    kind = spec.substr(0, colon);
    name = spec.substr(colon + 1);
    return true;
}

}  // namespace desktop
